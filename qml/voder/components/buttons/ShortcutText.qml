import QtQuick
import voder.gui

// The key shortcut at the right end of a menu item.
Text {
    anchors.fill: parent
    horizontalAlignment: Text.AlignRight
    verticalAlignment: Text.AlignVCenter
    rightPadding: 3
    color: Style.palette.dark
    textFormat: Text.PlainText
}
