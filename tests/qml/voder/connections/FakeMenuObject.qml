import QtQuick

// An object of any kind (`type`) as the tree's menus read it: its links (parent device, parent
// slot, own member, slot-in-connection, partner) and the flags that choose entries; the calls the
// entries make are recorded in `calls`.
QtObject {
    property int type: 0
    property var entryPtr: 1
    property bool multiAbo: false
    property bool valid: true
    property string title: ""
    property string abonentId: ""
    property var alwaysOneAbonent: false
    property var abonent: null
    property var parentDevice: null
    property var parentSlot: null
    property var selfMember: null
    property var slotInConnection: null
    property var partner: null
    property var selfSlot: null
    property var objects: []
    property int slotType: 0
    property bool collapsed: false
    property bool canSetPageNames: false
    property bool isServiceConnection: false
    property bool selectorLayout: false
    property bool selectorLayoutAssigned: false
    property int slotsCount: 1
    property bool isKp412Like: false
    property var freeChannelSlotType: undefined
    property int connectionType: 0
    property int subtype: 0
    property bool disconnectable: false
    property int testMode: 0
    property int tapMode: 0
    property int pflTypeAboAggregated: 0
    property int testModeAboAggregated: 0
    property var calls: []
    property string deviceId: ""
    property string pageName: ""
    property int pageIdx: 0
    property var abonentIds: []

    function getAbonentObject() { return abonent }
    function getParentDeviceObject() { return parentDevice }
    function getParentSlotObject() { return parentSlot }
    function getSelfIcomAbonentObject() { return selfMember }
    function checkGetSlotInConnectionObject() { return slotInConnection }
    function getPartnerIcomAbonentObject() { return partner }
    function getSelfSlotObject() { return selfSlot }
    function getTitle() { return title }
    function getAbonentIds() { return abonentIds }
    function getChannelPageName() { return pageName }
    function getChannelPageIdx() { return pageIdx }
    function isSelectorLayout() { return selectorLayout }
    function isSelectorLayoutAssigned() { return selectorLayoutAssigned }
    function getSlotsCount() { return slotsCount }
    function canBeDisconnected() { return disconnectable }
    function removeSlotAssignment() { calls = calls.concat([["removeSlotAssignment"]]) }
    function setApplyFreeChannelSlotType(value) { calls = calls.concat([["setApplyFreeChannelSlotType", value]]) }
}
