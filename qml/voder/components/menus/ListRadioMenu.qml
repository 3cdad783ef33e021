import QtQuick
import QtQuick.Controls
import voder.gui

// A sub-menu offering one value out of a list of records (a number and its text); the current
// value is marked by a radio button and the chosen number is reported. As wide as its widest row.
Menu {
    id: radioMenu
    property var items: []
    property string textRole: "string"
    property string valueRole: "number"
    required property int currentValue

    signal itemTriggered(int value)

    Instantiator {
        model: radioMenu.items
        delegate: ContextMenuItem {
            id: row
            required property var modelData
            readonly property int value: modelData[radioMenu.valueRole]
            text: String(modelData[radioMenu.textRole])
            onTriggered: radioMenu.itemTriggered(value)
            onImplicitWidthChanged: if (radioMenu.contentWidth < implicitWidth) radioMenu.contentWidth = implicitWidth
            contentItem: Row { // qmllint disable deferred-property-id
                Text {
                    width: row.availableWidth - radio.width
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.text
                    textFormat: Text.PlainText
                    color: row.highlighted ? Style.palette.base : Style.palette.shadow
                    elide: Text.ElideRight
                }
                RadioButton {
                    id: radio
                    objectName: "radio"
                    topPadding: 0
                    bottomPadding: 0
                    anchors.verticalCenter: parent.verticalCenter
                    checked: row.value === radioMenu.currentValue
                    onClicked: {
                        radioMenu.itemTriggered(row.value)
                        radioMenu.close()
                    }
                }
            }
        }
        onObjectAdded: (index, object) => radioMenu.insertItem(index, object)
        onObjectRemoved: (index, object) => radioMenu.removeItem(object)
    }
}
