import QtQuick
import QtQuick.Controls
import voder.gui

// A settings page's title.
Label {
    font.pixelSize: Style.settingPageTitlePixelSize
    topPadding: 0
    bottomPadding: 3
    color: Style.palette.windowText
}
