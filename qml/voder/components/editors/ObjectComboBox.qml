import QtQuick
import voder.gui

// Bound to the value of the current entry; writes the entry the user activates.
TolVoderComboBox {
    id: objectCombo
    required property var object
    required property string propertyName
    property bool toolTipEnabled: false
    property int defaultIndex: -1
    property bool validCheck: true
    readonly property bool _usable: !!object && (!validCheck || object.valid === true)
    readonly property var valueInObject: _usable && object[propertyName] !== undefined && object[propertyName] !== null
                                         ? object[propertyName] : null

    function updateCurrentIndex() {
        currentIndex = valueInObject === null ? defaultIndex : indexOfValue(valueInObject)
    }

    enabled: _usable
    popup.modal: true
    onActivated: (index) => {
        if (!enabled)
            return
        const value = valueAt(index)
        if (value !== undefined && object[propertyName] !== value)
            object[propertyName] = value
    }
    onObjectChanged: updateCurrentIndex()
    onValueInObjectChanged: updateCurrentIndex()
    onModelChanged: updateCurrentIndex()
    Component.onCompleted: updateCurrentIndex()
    PlainToolTip {
        visible: objectCombo.toolTipEnabled && objectCombo.hovered && text !== ""
        text: objectCombo.displayText
        timeout: 1500
    }
}
