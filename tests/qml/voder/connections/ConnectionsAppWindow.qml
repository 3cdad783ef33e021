import QtQuick
import voder.gui as Common
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The main window as the intercom trees see it: the intercom shortcuts' signals, the control
// assignment calls and the drop handler, each recorded; the pages' shortcuts and drag list,
// which groups may be deleted and the groups asked to be deleted, the halves' settings and the
// connect and disconnect calls.
FakeAppWindow {
    property var defaultTableTextWidths: ({})
    property var drops: []
    property var controlCalls: []
    property var globalDraggedObjects: []
    property var deletedGroups: []
    property var connectCalls: []
    property var disconnectCalls: []
    property var connectionsLeftAreaSettings: FakeSideSettings {}
    property var connectionsRightAreaSettings: FakeSideSettings {}
    readonly property var nonDisabledColumns: [Common.Enums.Role.TreeTitleOrId] // qmllint disable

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
    signal switchingBetweenAbonentsGroupsFilters()
    signal createGroupShortcut()

    function getStatusRowWidth(icon_height) { return icon_height * 10 }
    function onDropped(sources, destination, with_ctrl_modifier) {
        drops = drops.concat([{ sources: Array.from(sources), destination: destination, ctrl: with_ctrl_modifier }])
    }
    function stringMapToColumnRolesMap(map) { return map || {} }
    function columnRolesMapToStringMap(map) { return map || {} }
    function isMultiAbo(obj) { return !!obj && obj.multiAbo === true }
    function connectObjects(sources, destination, rearrange, copy_slot) {
        connectCalls = connectCalls.concat([{ sources: Array.from(sources), destination: destination, rearrange: rearrange, copy: copy_slot }])
    }
    function disconnectObjects(objects) { disconnectCalls = disconnectCalls.concat([Array.from(objects)]) }
    function canDeleteGroup(obj) {
        return !!obj && obj.valid === true && obj.type === Common.Enums.EntryType.IcomConnection // qmllint disable
                && obj.connectionType === TolCommonUi.Enums.IntercomConnectionType.GroupConnection
    }
    function deleteGroupsWithConfirm(groups) { deletedGroups = deletedGroups.concat([Array.from(groups)]) }
    function isMultiAboOrRefSubtype(subtype) {
        return subtype === TolCommonUi.Enums.IntercomConnectionSubtype.Multiabonent
                || subtype === TolCommonUi.Enums.IntercomConnectionSubtype.MultiabonentReferenced
    }
    // No test mode is on or offered.
    function tone1Enabled(mode) { return false }
    function tone2Enabled(mode) { return false }
    function loopEnabled(mode) { return false }
    function loopBackEnabled(mode) { return false }
    function tone1Available(mode) { return false }
    function tone2Available(mode) { return false }
    function loopAvailable(mode) { return false }
    function loopBackAvailable(mode) { return false }
    function assignToControl(obj) { controlCalls = controlCalls.concat([["assign", obj]]) }
    function removeFromControl(obj) { controlCalls = controlCalls.concat([["remove", obj]]) }
}
