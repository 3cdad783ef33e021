import QtQuick
import QtQuick.Controls
import voder.gui

// The title of a settings edit form.
Label {
    font.pixelSize: Style.pageTitlePixelSize
    color: Style.palette.windowText
}
