import QtQuick
import "../../fakes"

// The main window as the intercom trees see it: the intercom shortcuts' signals, the control
// assignment calls and the drop handler, each recorded; the pages' shortcuts and drag list.
FakeAppWindow {
    property var defaultTableTextWidths: ({})
    property var drops: []
    property var controlCalls: []
    property var globalDraggedObjects: []
    readonly property var nonDisabledColumns: [277]

    signal followToAssignedAbonent()
    signal assignAbonetSlotForControl()
    signal onOffListenToSelectedAbonent()
    signal onOffSpeakToSelectedAbonent()
    signal onOffDialogToSelectedAbonent()
    signal onOffTone1OnSelectedAbonent()
    signal onOffLoopOnSelectedAbonent()
    signal onOffLoopBackOnSelectedAbonent()
    signal disableAllInstalledTestModes()
    signal shiftF10Shortcut()
    signal setFocusToFilterTextField()
    signal switchingBetweenAbonentsGroupsFilters()

    function getStatusRowWidth(icon_height) { return icon_height * 10 }
    function onDropped(sources, destination, with_ctrl_modifier) {
        drops = drops.concat([{ sources: Array.from(sources), destination: destination, ctrl: with_ctrl_modifier }])
    }
    function assignToControl(obj) { controlCalls = controlCalls.concat([["assign", obj]]) }
    function removeFromControl(obj) { controlCalls = controlCalls.concat([["remove", obj]]) }
}
