import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import voder.gui

// A frameless text with a chevron that folds and unfolds something.
Row {
    id: expandItem
    property string text: ""
    property bool expanded: false
    property int iconPixelSize: 24
    Button {
        objectName: "expandButton"
        height: expandItem.iconPixelSize
        hoverEnabled: false
        background: Item {}
        contentItem: Row {
            spacing: 4
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: expandItem.text
                textFormat: Text.PlainText
            }
            ColorImage {
                width: expandItem.iconPixelSize
                height: expandItem.iconPixelSize
                source: expandItem.expanded ? Icons.expandLessIcon : Icons.expandMoreIcon
                color: Style.palette.windowText
            }
        }
        onClicked: expandItem.expanded = !expandItem.expanded
    }
}
