import QtQuick
import voder.gui

// A sub-menu offering one value out of a list of records (a number and its text); the current
// value is marked by a radio button and the chosen number is reported. As wide as its widest row.
ThemedMenu {
    id: radioMenu
    property var items: []
    property string textRole: "string"
    property string valueRole: "number"
    required property int currentValue

    signal itemTriggered(int value)

    Instantiator {
        model: radioMenu.items
        delegate: ListRadioRow {
            required property var modelData
            ownerMenu: radioMenu
            record: modelData
        }
        onObjectAdded: (index, object) => radioMenu.insertItem(index, object)
        onObjectRemoved: (index, object) => radioMenu.removeItem(object)
    }
}
