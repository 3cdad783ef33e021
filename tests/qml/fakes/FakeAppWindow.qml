import QtQuick
import QtQuick.Controls
import tolvane_common.gui as TolCommonUi

// The main window as the kit sees it (`appWindow`): the general settings it reads, the shared
// text menu, textFound, logOut, resetSelection, the visibility the full-screen button
// switches, the operator's tool-bar text, drag parent and dragged objects, the server-state helpers, the device
// navigation request, the stored column names (roles written as their numbers) and whether an
// entry's own connection end may be disconnected, and which test modes sound the tone or loop.
// Declared in a test as `FakeAppWindow { id: appWindow }`.
Item {
    id: fakeWindow
    anchors.fill: parent
    property int visibility: Window.Windowed
    property int logOutCalls: 0
    property int waitCurrentServerChangedCalls: 0
    readonly property Item contentItem: fakeWindow
    property QtObject generalSettings: QtObject {
        property bool autoApplyChanges: false
        property bool lazyLoadTabs: false
        property bool showAudioIndicatorTickmarks: false
        property int operatorLayoutButtonsTextPixelSize: 14
        property int operatorLayoutGroupsTextPixelSize: 14
        property bool operatorLayoutButtonsUserWidthEnabled: false
        property int operatorLayoutButtonsUserWidth: 80
        property bool operatorLayoutButtonsUserHeightEnabled: false
        property bool operatorForcedFullScreenMode: false
        property int operatorLayoutButtonsUserHeight: 80
        property bool showDevicesServicesTab: true
    }
    property string toolBarHelpTextOperator: ""
    readonly property int outGainDbMinDef: -40
    readonly property int outGainDbMaxDef: 12
    readonly property int inGainDbMinDef: -12
    readonly property int inGainDbMaxDef: 12
    readonly property Item globalDragParentItem: fakeWindow
    property var globalDraggedObjects: []
    property alias globalTextContextMenu: textMenu

    signal resetSelection()
    signal collapseExpandAllPropertiesAreas()
    signal expandDevicePropertiesArea()
    signal expandLevelsArea()
    signal expandKp4xxSpecificPropertiesArea()
    signal navigateToDeviceTabAreaRequested(string id)
    signal navigateToTrunksTabAreaRequested(string id)
    signal setFocusToFilterTextField()
    signal toggleSearchBar()
    // The title column, which no table lets the user hide; no text column has a stored width.
    // Enums.Role.TreeTitleOrId: the common module's tests share this stand-in and may not import
    // the console's module.
    readonly property var nonDisabledColumns: [277]
    property var defaultTableTextWidths: ({})

    function isActiveOrStandby(state) {
        return state === TolCommonUi.Enums.ServerRedundancyState.Standby
                || state === TolCommonUi.Enums.ServerRedundancyState.Active
    }
    function startWaitCurrentServerChanged() { ++waitCurrentServerChangedCalls }
    function columnRolesListToStringList(roles) { return Array.from(roles || []).map(role => String(role)) }
    function stringListToColumnRolesList(names) {
        return Array.from(names || []).map(name => Number(name)).filter(role => Number.isInteger(role) && role > 256)
    }
    function columnRolesMapToStringMap(map) {
        const out = {}
        for (const role in (map || {}))
            out[String(role)] = map[role]
        return out
    }
    function stringMapToColumnRolesMap(map) {
        const out = {}
        for (const name in (map || {})) {
            const role = Number(name)
            if (Number.isInteger(role) && role > 256)
                out[role] = map[name]
        }
        return out
    }

    function textFound(searched_in, searched_for, contains, ignore_case) {
        if (searched_for === "")
            return false
        const text = ignore_case ? String(searched_in).toLowerCase() : String(searched_in)
        const wanted = ignore_case ? searched_for.toLowerCase() : searched_for
        return contains ? text.indexOf(wanted) >= 0 : text === wanted
    }
    function logOut() { ++logOutCalls }
    // The test modes that sound the first tone and that loop, by their numbers (Tone 1, Loop 2,
    // LoopAndTone 3, LoopAndTone2 6).
    function tone1Enabled(mode) { return mode === 1 || mode === 3 }
    function loopEnabled(mode) { return mode === 2 || mode === 3 || mode === 6 }
    property var unlinkTrunkRequests: []
    function unlinkTrunk(abonent) { unlinkTrunkRequests = unlinkTrunkRequests.concat([abonent]) }
    // Enums.EntryType.IcomAbonent: the common module's tests load this fake without the console's module.
    readonly property int _icomAbonentType: 6
    function canDisconnectObject(obj) {
        if (!obj || obj.valid !== true)
            return false
        const self = obj.type === _icomAbonentType ? obj
                   : typeof obj.getSelfIcomAbonentObject === "function" ? obj.getSelfIcomAbonentObject() : null
        return !!self && typeof self.canBeDisconnected === "function" && self.canBeDisconnected() === true
    }

    Menu {
        id: textMenu
        property bool enableSelectAll: true
        property bool enableCut: true
        property bool enableCopy: true
        property bool enablePaste: true
        property var target: null
        onClosed: target = null
        MenuItem { objectName: "selectAllItem"; text: "Select All"; enabled: textMenu.enableSelectAll; onTriggered: if (textMenu.target) textMenu.target.selectAll() }
        MenuItem { objectName: "cutItem"; text: "Cut"; enabled: textMenu.enableCut; onTriggered: if (textMenu.target) textMenu.target.cut() }
        MenuItem { objectName: "copyItem"; text: "Copy"; enabled: textMenu.enableCopy; onTriggered: if (textMenu.target) textMenu.target.copy() }
        MenuItem { objectName: "pasteItem"; text: "Paste"; enabled: textMenu.enablePaste; onTriggered: if (textMenu.target) textMenu.target.paste() }
    }
}
