#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace zmt::ui {
class UserDialogs;
}
namespace zmt::shell {

// The panel that greets the user at every start; the main window stays
// disabled until it is confirmed. It also answers "COM Port" pressed before a
// model was chosen.
class TCaution1Form : public QDialog
{
    Q_OBJECT
public:
    TCaution1Form(const QString &destination, ui::UserDialogs &dialogs, QWidget *parent = nullptr);

    QPushButton *okButton() const { return m_ok; }
    QString destinationLine() const;

    // Escape and the window system's close confirm the panel as "O K" does:
    // closed any other way it would leave the main window disabled for good.
    void reject() override;

signals:
    void showing();
    void confirmed();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void confirm();

    QLabel *m_destination;
    QPushButton *m_ok;
};

} // namespace zmt::shell
