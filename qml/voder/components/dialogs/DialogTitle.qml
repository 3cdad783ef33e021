import QtQuick
import QtQuick.Controls
import voder.gui

// The title band of the kit's dialogs, as plain text; hidden without a title.
Label {
    required property var dialog
    visible: text !== ""
    text: dialog ? dialog.title : ""
    textFormat: Text.PlainText
    elide: Text.ElideRight
    color: dialog ? dialog.palette.windowText : Style.palette.windowText
    font.bold: true
    padding: 6
    background: Rectangle {
        color: Style.pageHeaderColor
    }
}
