import QtQuick
import voder.gui

// A decimal number shown in the application's locale (a decimal comma under a Russian one)
// and stored with a point. Writes when editing finishes: a text that cannot be read leaves the
// object and the typed text alone; otherwise the number, clamped, when it differs from the
// object's by more than a tenth of the last shown decimal.
TolTextField {
    id: doubleField
    required property var object
    required property string propertyName
    property bool validCheck: true
    property real from: 0
    property real to: 999999
    property int decimals: 2
    // For an aggregate whose members differ: an empty text is its untouched marker, kept when
    // editing ends (and put back after typing) instead of becoming 0 for every member.
    property bool emptyMeansUntouched: false
    readonly property bool valueEnabled: !!object && (!validCheck || object.valid === true)
    readonly property string valueInObject: valueEnabled && object[propertyName] !== undefined && object[propertyName] !== null
                                            ? String(object[propertyName]) : ""
    // The text last shown for the object's value: finishing with it untouched keeps a value that
    // has more decimals than are shown, instead of writing it rounded.
    property string _shownText: ""

    function _format(value) {
        const locale = Qt.locale()
        return Number(value).toLocaleString(locale, "f", decimals).split(locale.groupSeparator).join("")
    }
    function updateText() {
        const value = valueInObject === "" ? NaN : Number(valueInObject)
        const shown = isNaN(value) ? valueInObject : _format(value)
        _shownText = shown
        if (text !== shown)
            text = shown
    }
    function recalculateText() {
        if (!valueEnabled)
            return
        if (emptyMeansUntouched && text === "") {
            if (object[propertyName] !== "" && object[propertyName] !== null && object[propertyName] !== undefined)
                object[propertyName] = ""
            return
        }
        if (valueInObject !== "" && text === _shownText)
            return
        let value = 0
        if (text !== "") {
            const locale = Qt.locale()
            try {
                value = Number.fromLocaleString(locale, text.split(locale.groupSeparator).join(""))
            } catch (error) {
                return
            }
        }
        if (value > to)
            value = to
        else if (value < from)
            value = from
        const current = object[propertyName]
        if (current === "" || current === undefined || current === null) {
            object[propertyName] = value.toFixed(decimals)
            return
        }
        const stored = Number(current)
        if (isNaN(stored) || Math.abs(stored - value) > Math.pow(10, -(decimals + 1)))
            object[propertyName] = value.toFixed(decimals)
        else
            updateText()
    }

    enabled: valueEnabled
    selectByMouse: true
    wrapMode: TextInput.WordWrap
    validator: DoubleValidator {
        bottom: Math.min(doubleField.from, doubleField.to)
        top: Math.max(doubleField.from, doubleField.to)
        decimals: doubleField.decimals
        notation: DoubleValidator.StandardNotation
        locale: Qt.locale().name
    }
    Keys.onReturnPressed: (event) => { event.accepted = true; doubleField.editingFinished() }
    Keys.onEnterPressed: (event) => { event.accepted = true; doubleField.editingFinished() }
    onFocusChanged: if (!focus) editingFinished()
    onEditingFinished: recalculateText()
    onObjectChanged: updateText()
    onPropertyNameChanged: updateText()
    onValueInObjectChanged: updateText()
    Component.onCompleted: updateText()
    ContextMenuMouseArea {}
}
