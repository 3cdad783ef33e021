import QtQuick
import QtQuick.Controls

// Two handles bound to two properties of a gain range around 0 dB: the lower one never above
// firstMax, the upper one never below secondMin. Writes what the user moves: at every step, or
// on release with the general setting "Auto apply changes" on.
RangeSlider {
    id: rangeSlider
    required property var object
    required property string firstPropertyName
    required property string secondPropertyName
    property bool autoSendChangesToObject: !(typeof appWindow !== "undefined" && appWindow && appWindow.generalSettings
                                             && appWindow.generalSettings.autoApplyChanges)
    property real firstMax: 0
    property real secondMin: 0
    readonly property real firstValueInObject: object && object[firstPropertyName] !== undefined && object[firstPropertyName] !== null
                                               ? Number(object[firstPropertyName]) : NaN
    readonly property real secondValueInObject: object && object[secondPropertyName] !== undefined && object[secondPropertyName] !== null
                                                ? Number(object[secondPropertyName]) : NaN

    function updateFirstFromObject() {
        if (!isNaN(firstValueInObject) && first.value !== firstValueInObject)
            first.value = firstValueInObject
    }
    function updateSecondFromObject() {
        if (!isNaN(secondValueInObject) && second.value !== secondValueInObject)
            second.value = secondValueInObject
    }
    function updateFromObject() {
        updateFirstFromObject()
        updateSecondFromObject()
    }
    function _write(name, value) {
        if (object && object[name] !== value)
            object[name] = value
    }

    stepSize: 1
    snapMode: RangeSlider.SnapAlways
    first.onValueChanged: if (first.value > firstMax) first.value = firstMax
    second.onValueChanged: if (second.value < secondMin) second.value = secondMin
    first.onMoved: if (autoSendChangesToObject) _write(firstPropertyName, first.value)
    second.onMoved: if (autoSendChangesToObject) _write(secondPropertyName, second.value)
    first.onPressedChanged: if (!first.pressed && !autoSendChangesToObject) _write(firstPropertyName, first.value)
    second.onPressedChanged: if (!second.pressed && !autoSendChangesToObject) _write(secondPropertyName, second.value)
    onObjectChanged: updateFromObject()
    onFirstPropertyNameChanged: updateFirstFromObject()
    onSecondPropertyNameChanged: updateSecondFromObject()
    onFirstValueInObjectChanged: updateFirstFromObject()
    onSecondValueInObjectChanged: updateSecondFromObject()
    Component.onCompleted: updateFromObject()
}
