/*
 * Holds the texts of the image save dialogs and maps file names to image types. The title, filter
 * and extension of the dialog's types come from one table indexed by the enum value, while
 * imageFileTypeOf() searches a separate list that also knows the types the dialog does not offer.
 */
#include "graphimages/ImageFileDialogs.h"

#include <QFileInfo>
#include <array>

namespace zmt::graphimages {
namespace {

struct ImageDialogRow
{
    const char *title;
    const char *filter;
    const char *extension;
};

// Rows stand in the order of ImageFileType: Bmp has the value 2 and takes the third row.
// Reordering either one alone mixes up the texts.
constexpr std::array<ImageDialogRow, kImageDialogTypes> kImageDialogRows{{
    {"Graph save as EMF", "AirMonitor EMF files (*.emf)|*.emf", ".emf"},
    {"Graph save as WMF", "AirMonitor WMF files (*.wmf)|*.wmf", ".wmf"},
    {"Graph save as BMP", "AirMonitor BMP files (*.bmp)|*.bmp", ".bmp"},
    {"Graph save as JPEG", "AirMonitor JPEG files (*.jpg)|*.jpg", ".jpg"},
}};

const ImageDialogRow &imageDialogRow(ImageFileType type)
{
    // Callers pass a dialog type only; Png, with the value 4, has no row.
    Q_ASSERT(int(type) < kImageDialogTypes);
    return kImageDialogRows[std::size_t(type)];
}

} // namespace

QString imageSaveTitle(ImageFileType type)
{
    return QLatin1String(imageDialogRow(type).title);
}

QString imageFileFilter(ImageFileType type)
{
    return QLatin1String(imageDialogRow(type).filter);
}

QString imageFileExtension(ImageFileType type)
{
    return QLatin1String(imageDialogRow(type).extension);
}

QString proposedImageFileName(const QString &fileNameField, ImageFileType type)
{
    return fileNameField + imageFileExtension(type);
}

QString imageViewerFilter()
{
    return QStringLiteral("Imagefiles (*.emf, *.wmf, *.bmp, *.jpg)|*.emf;*.wmf;*.bmp;*.jpg");
}

std::optional<ImageFileType> imageFileTypeOf(const QString &path)
{
    // Lower case makes "chart.JPEG" match "jpeg" and give Jpg. A name without a dot has an empty
    // suffix, which matches no entry.
    const QString suffix = QFileInfo(path).suffix().toLower();
    constexpr std::array<std::pair<const char *, ImageFileType>, 8> kSuffixes{{
        {"emf", ImageFileType::Emf},
        {"wmf", ImageFileType::Wmf},
        {"bmp", ImageFileType::Bmp},
        {"jpg", ImageFileType::Jpg},
        {"jpeg", ImageFileType::Jpg},
        {"png", ImageFileType::Png},
        {"svg", ImageFileType::Svg},
        {"pdf", ImageFileType::Pdf},
    }};
    for (const auto &[name, type] : kSuffixes) {
        if (suffix == QLatin1String(name))
            return type;
    }
    return std::nullopt;
}

} // namespace zmt::graphimages
