import QtQuick
import QtQuick.Controls
import voder.gui

// The radio sub-menu for lists in groups: a record whose "delegateRole" is "separator" is a menu
// separator and offers nothing, an "item" record is a row as in ListRadioMenu. The entries are
// made again whenever the records change.
ThemedMenu {
    id: radioMenu
    property var items: []
    property string textRole: "string"
    property string valueRole: "number"
    required property int currentValue
    property var _entries: []

    signal itemTriggered(int value)

    function _rebuild() {
        for (const entry of _entries)
            removeItem(entry) // destroys it
        const made = []
        for (const record of (items ? items : [])) {
            if (!record)
                continue
            let entry = null
            if (record.delegateRole === "separator")
                entry = separatorComponent.createObject(radioMenu.contentItem)
            else if (record.delegateRole === "item")
                entry = rowComponent.createObject(radioMenu.contentItem, { record: record })
            if (entry) {
                addItem(entry)
                made.push(entry)
            }
        }
        _entries = made
    }

    onItemsChanged: _rebuild()
    Component.onCompleted: _rebuild()

    Component {
        id: rowComponent
        ListRadioRow {
            ownerMenu: radioMenu
        }
    }
    Component {
        id: separatorComponent
        MenuSeparator {
            contentItem: Rectangle {
                implicitWidth: 188
                implicitHeight: 1
                color: Style.palette.mid
            }
        }
    }
}
