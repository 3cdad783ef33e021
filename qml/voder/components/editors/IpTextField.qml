import QtQuick
import voder.gui

// An IPv4 address; a space may stand for any digit while typing. Valid is the empty text or a
// complete address: four numbers up to 255, each with its padding spaces removed (a group of
// spaces only, or a space between digits, is incomplete). An invalid text turns the field pale
// red once it has lost the focus.
TolTextField {
    id: ipField
    readonly property var ipRegExp: /^(([01 ]?[ 0-9]?[0-9 ]|2([ 0-4][0-9 ]|5[ 0-5]))\.){3}([01 ]?[ 0-9]?[0-9 ]|2([ 0-4][0-9 ]|5[ 0-5]))$/
    readonly property bool validIp: text === "" || address(text) !== ""
    property bool _marked: false

    // The address with its padding spaces removed; empty when the text is not a complete one.
    function address(value) {
        if (!ipRegExp.test(value))
            return ""
        const groups = value.split(".").map(group => group.trim())
        return groups.every(group => /^[0-9]{1,3}$/.test(group) && Number(group) <= 255) ? groups.join(".") : ""
    }
    function isValid() { return text === "" || address(text) !== "" }
    function validate() {
        const valid = isValid()
        _marked = !valid && !activeFocus
        return valid
    }

    bgColor: _marked ? Style.errorTextBkgColor : Style.palette.base
    validator: RegularExpressionValidator { regularExpression: ipField.ipRegExp }
    onTextChanged: validate()
    onActiveFocusChanged: if (!activeFocus) validate()
    ContextMenuMouseArea {}
}
