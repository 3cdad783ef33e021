import QtQuick
import "../../fakes"

// The main window as the control screens see it: the kit's window with the control mode and its
// cell sizes, the tick setting, the test-mode rules of the strips' buttons (the console window's
// table) and the navigation request of "Go to abonent".
FakeAppWindow {
    id: controlWindow
    // 0 Default, 1 Extended, 2 Simplified, as the console window numbers them.
    property int controlMode: 0
    readonly property string controlWidthPropertyName: "control" + controlModeToStr(controlMode) + "ModeCellWidth"
    readonly property string controlHeightPropertyName: "control" + controlModeToStr(controlMode) + "ModeCellHeight"
    property var navigatedTo: []
    generalSettings: QtObject {
        property bool showAudioIndicatorTickmarks: false
        property int operatorLayoutGroupsTextPixelSize: 14
        property int controlDefaultModeCellWidth: 150
        property int controlDefaultModeCellHeight: 300
        property int controlExtendedModeCellWidth: 150
        property int controlExtendedModeCellHeight: 300
        property int controlSimplifiedModeCellWidth: 150
        property int controlSimplifiedModeCellHeight: 150
    }

    signal navigateToConnectionsAreaRequested(var obj)
    onNavigateToConnectionsAreaRequested: (obj) => navigatedTo = navigatedTo.concat([obj])

    function controlModeToStr(mode) { return mode === 1 ? "Extended" : mode === 2 ? "Simplified" : "Default" }

    function _in(mode, list) { return list.indexOf(mode) >= 0 }
    // Test modes: Off 0, Tone 1, Loop 2, LoopAndTone 3, LoopBack 4, Tone2 5, LoopAndTone2 6.
    function tone1Available(mode) { return !_in(mode, [5, 6, 4]) }
    function tone1Enabled(mode) { return _in(mode, [1, 3]) }
    function tone2Available(mode) { return !_in(mode, [1, 3, 4]) }
    function tone2Enabled(mode) { return _in(mode, [5, 6]) }
    function loopAvailable(mode) { return mode !== 4 }
    function loopEnabled(mode) { return _in(mode, [2, 3, 6]) }
    function loopBackAvailable(mode) { return !_in(mode, [1, 3, 5, 6, 2]) }
    function loopBackEnabled(mode) { return mode === 4 }
}
