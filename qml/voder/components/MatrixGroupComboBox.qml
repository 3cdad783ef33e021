import QtQuick
import QtQuick.Controls
import voder.gui

// Chooses a matrix group for an object's property by the group's id, with each group's colour
// beside its name. The closed box's square follows the group's object, so a colour changed on the
// server shows at once.
ObjectComboBox {
    id: box
    readonly property var currentModelData: currentIndex < 0 ? null
                                            : ({ id: valueAt(currentIndex), name: textAt(currentIndex), entryPtr: _currentEntryPtr })
    readonly property var currentGroupObject: _currentEntryPtr !== 0 ? _icom_data_manager.getObject(_currentEntryPtr) : null
    readonly property string currentColor: currentGroupObject ? currentGroupObject.color : "transparent"
    readonly property var _currentEntryPtr: currentIndex < 0 || typeof _matrix_group_model === "undefined" ? 0
                                            : _matrix_group_model.getEntryPtrById(String(valueAt(currentIndex)))

    textRole: "name"
    valueRole: "id"
    contentItem: Row {
        leftPadding: 6
        spacing: 6
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            color: box.currentColor
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: box.displayText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Style.palette.text
        }
    }
    delegate: ItemDelegate {
        id: group_item
        required property int index
        required property var model
        objectName: "groupItem" + index
        width: box.width
        highlighted: box.highlightedIndex === index
        background: Rectangle { color: group_item.highlighted ? Style.palette.highlight : "transparent" }
        contentItem: Row {
            leftPadding: 6
            spacing: 6
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14
                color: group_item.model.color
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: group_item.model.name
                textFormat: Text.PlainText
                color: group_item.highlighted ? Style.palette.light : Style.palette.text
            }
        }
    }
}
