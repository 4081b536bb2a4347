#pragma once

#include <QString>
#include <optional>

namespace zmt::graphimages {

// The kinds of picture a chart is written as. The first four are the image
// type dialog's, in the order of its columns; the others only the command
// line writes.
enum class ImageFileType { Emf, Wmf, Bmp, Jpg, Png, Svg, Pdf };
inline constexpr int kImageDialogTypes = 4;

// The save dialog of "Save graph as image file", for the dialog's four
// types: "Graph save as EMF", "AirMonitor EMF files (*.emf)|*.emf", ".emf".
QString imageSaveTitle(ImageFileType type);
QString imageFileFilter(ImageFileType type);
QString imageFileExtension(ImageFileType type);
// The File Name field + the extension.
QString proposedImageFileName(const QString &fileNameField, ImageFileType type);

// The image viewer's open dialog.
QString imageViewerFilter();

// The type a file name's extension asks for, in any case; nothing for an
// extension of no image type.
std::optional<ImageFileType> imageFileTypeOf(const QString &path);

} // namespace zmt::graphimages
