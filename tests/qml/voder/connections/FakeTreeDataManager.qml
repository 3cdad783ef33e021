import QtQuick
import voder.gui as Common

// The data manager as the intercom trees see it: one object per entry handle, made once and kept
// (a cache, as the real one keeps them), its kind and abonent id from the tree (a top row is a
// device even where it shows its only abonent's cells); the PFL
// state and every PFL request; drops accepted on the handles in `connectableTargets`; the
// connect, replace-RM, page name and create-group requests, group names taken from `groupNames`.
QtObject {
    id: manager
    property var tree: null
    property var objects: ({})
    property var pflParams: ({ abonentId: "", pflType: 0 })
    property var pflRequests: []
    property var connectableTargets: []
    // The general settings' abonent columns and the custom-attribute filters of the pages.
    property var abonentsAvailableColumns: []
    property var devAboFilterCustomAttributesDescriptions: []

    signal showStatusColumn()

    readonly property Component objectComponent: Component {
        QtObject {
            id: fakeObject
            property var entryPtr: 0
            property int type: -1
            property bool valid: true
            property string abonentId: ""
            property string title: ""
            property bool alwaysOneAbonent: false
            property bool occupied: false
            // Free assignment: a device's abonents (its rows of that kind), an abonent's partner ids
            // and every partner set it sent (an unchanged set is not sent).
            property var childAbonents: []
            property var dynamicPartners: []
            property var partnerChanges: []
            function getAbonentObjects() { return type === Common.Enums.EntryType.Device ? childAbonents : [fakeObject] } // qmllint disable
            function _sendPartners(next) {
                next = Array.from(new Set(next)).sort()
                if (JSON.stringify(next) === JSON.stringify(Array.from(dynamicPartners).sort()))
                    return 0
                dynamicPartners = next
                partnerChanges = partnerChanges.concat([next])
                return partnerChanges.length
            }
            function addDynamicPartners(ids) { return _sendPartners(Array.from(dynamicPartners).concat(Array.from(ids))) }
            function removeDynamicPartners(ids) {
                const gone = Array.from(ids)
                return _sendPartners(Array.from(dynamicPartners).filter(id => gone.indexOf(id) < 0))
            }
            property var abonent: null
            property bool controlled: false
            property int abonentsCount: 0
            property int deviceType: 1
            property var selfIcomAbonent: null
            property var partnerSlot: null
            property var testModes: []
            // Pushed to, not counted: a counter read and written while the selection is built loops.
            property var uptimeResets: []
            function getTitleOrId() { return title }
            function getAbonentObject() { return abonent }
            function getSelfIcomAbonentObject() { return selfIcomAbonent }
            function getSomePartnerSlotInConnectionObject() { return partnerSlot }
            function resetDeviceUptime() { uptimeResets.push(1) }
            function setAndResolveTestMode(mode) { testModes = testModes.concat([mode]); return true }
        }
    }

    // Free assignment: the abonents that may manage it, as the combo box lists them.
    property var managingAbonents: []
    function getAbonentsThatCanManageDynamicConnections() { return managingAbonents }
    function getAbonentEntryPtrById(id) {
        for (const handle in objects) {
            const object = objects[handle]
            if (object.type === Common.Enums.EntryType.Abonent && object.abonentId === id) // qmllint disable
                return object.entryPtr
        }
        return 0
    }

    function getObject(handle) {
        if (!handle)
            return null
        const object = objects[handle]
        return object === undefined ? null : object
    }
    function setPflType(id, type) {
        pflRequests = pflRequests.concat([[id, type]])
    }
    // Connect checks answer `connectAnswer` and are recorded.
    property bool connectAnswer: false
    property var connectChecks: []
    function checkConnect(sources, destination, rearrange, check_only, copy_slot) {
        connectChecks = connectChecks.concat([{ sources: Array.from(sources), destination: destination, rearrange: rearrange,
                                                checkOnly: check_only, copy: copy_slot }])
        return connectAnswer
    }
    function canConnectOrRearrange(entries, target) { return connectableTargets.indexOf(target) >= 0 }
    // No trunk abonents and no selector layouts in this tree.
    function isMasterProxyTrunkAbonent(entry) { return false }
    function checkLinkTrunkAbonent(trunk, other, check_only) { return false }
    function isSelectorLayoutSlot(entry) { return false }
    function checkCanSelectorLayoutManage(source, destination) { return false }
    // The requests of the tree's pop-ups, in order.
    property var requests: []
    function connect(sources, destination) {
        requests = requests.concat([["connect", Array.from(sources), destination]])
        return true
    }
    function replaceRM(group, abonent) { requests = requests.concat([["replaceRM", group, abonent]]) }
    function changePageName(device_id, name, index) { requests = requests.concat([["changePageName", device_id, name, index]]) }
    function createGroup(name, multiabonent, initial_entries) {
        requests = requests.concat([["createGroup", name, multiabonent, Array.from(initial_entries)]])
    }
    // Compared as the server does: case counts.
    property var groupNames: []
    function groupNameTaken(name) { return groupNames.indexOf(name) >= 0 }

    // An object for every row of the model, children included.
    function fill(model, entryRole, typeRole, abonentIdRole, parentIndex, depth) {
        const rows = model.rowCount(parentIndex)
        for (let row = 0; row < rows; ++row) {
            const index = model.index(row, 0, parentIndex)
            const handle = model.data(index, entryRole)
            if (handle && objects[handle] === undefined) {
                const abonentId = model.data(index, abonentIdRole)
                objects[handle] = objectComponent.createObject(manager, {
                    entryPtr: handle,
                    type: depth === 0 ? 0 : model.data(index, typeRole),
                    abonentId: abonentId === undefined || abonentId === null ? "" : String(abonentId),
                    title: String(model.data(index))
                })
            }
            fill(model, entryRole, typeRole, abonentIdRole, index, depth + 1)
            const object = objects[handle]
            if (object && depth === 0) {
                const abonents = []
                for (let child = 0; child < model.rowCount(index); ++child) {
                    const childObject = objects[model.data(model.index(child, 0, index), entryRole)]
                    if (childObject && childObject.type === Common.Enums.EntryType.Abonent) // qmllint disable
                        abonents.push(childObject)
                }
                object.childAbonents = abonents
            }
        }
    }
}
