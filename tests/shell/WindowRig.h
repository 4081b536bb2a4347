#pragma once

#include "DialogFakes.h"
#include "FakeClock.h"
#include "FakePortDevice.h"
#include "FileTestSupport.h"
#include "WindowTestSupport.h"
#include "console/widgets/MonitorPanel.h"
#include "core/Terminal.h"
#include "shell/CautionDialog.h"
#include "shell/MainWindow.h"
#include "shell/TerminalStartup.h"
#include "shell/TopBar.h"
#include "transport/SerialLink.h"
#include "ui/LedIndicator.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace zmt::testing {

// The settings a new user gets, with the virtual module answering at once.
inline QByteArray shippedSettings(const QByteArray &formCaption = "Evaluation")
{
    return "[Information]\r\ndestination=Europe\r\n"
           "[Application]\r\nFormCaption=" +
           formCaption +
           "\r\nAppTitle=ZMT terminal\r\n"
           "[Virtual module]\r\nLatencyMs=0\r\nLinePacing=0\r\n";
}

// The settings file as the terminal ships it, timing of the virtual module
// included.
inline QByteArray shippedSettingsFile()
{
    return readAll(QStringLiteral(ZMT_SHIPPED_SETTINGS));
}

// The real start-up, window and terminal, with scripted dialogs and a
// settings file in a folder of its own; the terminal's pauses take no time
// unless the rig runs on the wall clock. Ports named FAKE and NODSR are
// scripted devices the test drives.
struct WindowRig
{
    enum class Clock { Immediate, Wall };
    // An installed terminal's file dialogs start in the documents folder,
    // here "Documents" in the rig's folder.
    enum class Layout { BuildTree, Installed };

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    FakeClock fakeClock{FakeClock::Mode::Immediate};
    core::AppPaths paths;
    std::unique_ptr<shell::TerminalStartup> startup;
    // The scripted device while the port is open, and what it put on the
    // line, which stays readable after the port is closed.
    FakePortDevice *fake = nullptr;
    std::shared_ptr<const FakePortDevice::Wire> wire;

    explicit WindowRig(const QByteArray &settings = shippedSettings(),
                       const QString &port = QStringLiteral("VIRTUAL"),
                       Clock clock = Clock::Immediate,
                       std::span<const core::TVariantModel> variants = core::VariantModels,
                       Layout layout = Layout::BuildTree)
    {
        paths.exeDir = dir.path();
        paths.exePath = dir.filePath(QStringLiteral("zmt-terminal"));
        paths.settingsPath = dir.filePath(QStringLiteral("zmt-terminal.ini"));
        paths.installed = layout == Layout::Installed;
        paths.documentsDir = dir.filePath(QStringLiteral("Documents"));
        QDir(dir.path()).mkpath(paths.documentsDir);
        if (!settings.isNull()) {
            QFile file(paths.settingsPath);
            file.open(QIODevice::WriteOnly);
            file.write(settings);
        }
        startup = std::make_unique<shell::TerminalStartup>(paths, dialogs, port, variants);
        if (clock == Clock::Immediate)
            terminal().setClock(&fakeClock);
        registerFake(QStringLiteral("FAKE"), {});
        FakePortDevice::Setup noDsr;
        noDsr.dsr = false;
        registerFake(QStringLiteral("NODSR"), noDsr);
    }
    ~WindowRig() { startup.reset(); }

    void registerFake(const QString &name, FakePortDevice::Setup setup)
    {
        terminal().link().catalog().registerPort(name, QStringLiteral("scripted"), [this, setup] {
            auto device = std::make_unique<FakePortDevice>(setup);
            fake = device.get();
            wire = device->wire();
            return device;
        });
    }

    core::Terminal &terminal() { return startup->terminal(); }
    // The window as the user sees it: what waits for the display's next
    // frame is shown first.
    shell::MainWindow &window()
    {
        startup->window().pacer().flush();
        return startup->window();
    }
    shell::TopBar &topBar() { return *window().topBar(); }

    void start()
    {
        startup->show();
        QVERIFY(QTest::qWaitForWindowExposed(&startup->caution()));
        QTest::mouseClick(startup->caution().okButton(), Qt::LeftButton);
    }
    void selectModel(int index)
    {
        QComboBox *selector = topBar().modelSelector();
        selector->setCurrentIndex(index);
        emit selector->activated(index);
    }
    // The press and, when it opens the port, the opening's steps.
    void pressComPort()
    {
        QTest::mouseClick(topBar().comPortButton(), Qt::LeftButton);
        QTRY_VERIFY(!terminal().isOpening());
    }
    // The user closes the window; with the port open it closes once the
    // closing commands are out.
    void closeWindow()
    {
        startup->window().close();
        QTRY_VERIFY(!startup->window().isVisible());
    }
    // A scripted port just opened: the module answers the terminal's "@CH"
    // with the channel given, and the terminal asks for the mode next.
    void answerOpeningChannel(const QByteArray &channelHex)
    {
        QTRY_COMPARE(wire->written(), QByteArray("@CH\r\n"));
        fake->feed("*CH=" + channelHex + "\r\n");
        QTRY_COMPARE(wire->written(), QByteArray("@CH\r\n@MO\r\n"));
    }

    QString monitorText()
    {
        window().monitor()->flush();
        return window().monitor()->mainMonitor()->toPlainText();
    }
};

} // namespace zmt::testing
