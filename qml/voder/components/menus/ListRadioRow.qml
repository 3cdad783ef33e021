import QtQuick
import QtQuick.Controls
import voder.gui

// One row of a radio sub-menu: the record's text and a radio button marking the menu's current
// value. Choosing the row or its button reports the record's value through the menu.
ContextMenuItem {
    id: row
    required property var ownerMenu
    required property var record
    readonly property int value: record[ownerMenu.valueRole]
    text: String(record[ownerMenu.textRole])
    onTriggered: ownerMenu.itemTriggered(value)
    onImplicitWidthChanged: if (ownerMenu.contentWidth < implicitWidth) ownerMenu.contentWidth = implicitWidth
    contentItem: Row { // qmllint disable deferred-property-id
        Text {
            width: row.availableWidth - radio.width
            anchors.verticalCenter: parent.verticalCenter
            text: row.text
            textFormat: Text.PlainText
            color: row._textColor
            elide: Text.ElideRight
        }
        RadioButton {
            id: radio
            objectName: "radio"
            topPadding: 0
            bottomPadding: 0
            anchors.verticalCenter: parent.verticalCenter
            checked: row.value === row.ownerMenu.currentValue
            onClicked: {
                row.ownerMenu.itemTriggered(row.value)
                row.ownerMenu.close()
            }
        }
    }
}
