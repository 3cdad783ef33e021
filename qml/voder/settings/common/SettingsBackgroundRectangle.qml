import QtQuick
import voder.gui

// The background of a settings frame.
Rectangle {
    color: Style.pageBackgroundColor
    border.color: Style.pageBorderColor
    border.width: 1
}
