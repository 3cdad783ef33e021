import QtQuick
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The selection object over fake entries of every kind: the classification of mixed selections,
// the single object and what derives from it, the lists the four aggregates get, Disconnect a
// turn later with forwarded connection changes, and objects that stay the cache's live ones.
TestCase {
    id: testCase
    name: "ObjectSelection"
    when: windowShown

    FakeAppWindow { id: appWindow }
    FakeIcomObjects { id: make }
    FakeBridge { id: bridge }
    FakeDataManager { id: dataManager }

    Component { id: selectionComponent; ObjectSelection {} }
    SignalSpy { id: connectionsSpy; signalName: "connectionsChanged" }

    readonly property int plain: TolCommonUi.Enums.IntercomConnectionSubtype.None
    readonly property int multiabonent: TolCommonUi.Enums.IntercomConnectionSubtype.Multiabonent

    function initTestCase() {
        _context.set("_qml_bridge", bridge)
        _context.set("_icom_data_manager", dataManager)
    }
    function init() { make.clearLog() }

    function newSelection() {
        const selection = createTemporaryObject(selectionComponent, testCase)
        verify(selection)
        return selection
    }

    function test_classification_data() {
        const S = ObjectSelection.State
        return [
            { tag: "empty", state: S.None, entries: () => [] },
            { tag: "one invalid entry", state: S.SingleObject, entries: () => [make.abonent({ valid: false })] },
            { tag: "two devices", state: S.MultipleDevices, entries: () => [make.device(), make.device()] },
            { tag: "valid device, invalid abonent, null", state: S.MultipleDevices,
              entries: () => [make.device(), make.abonent({ valid: false }), null] },
            { tag: "one-abonent device and abonent", state: S.MultipleAbonents,
              entries: () => [make.device({ alwaysOneAbonent: true }), make.abonent()] },
            { tag: "ordinary device and abonent", state: S.MultipleInvalid,
              entries: () => [make.device(), make.abonent()] },
            { tag: "nothing valid", state: S.MultipleAbonents,
              entries: () => [null, make.device({ valid: false }), make.icomAbonent({ valid: false })] },
            { tag: "slots of one device", state: S.MultipleSlots,
              entries: () => [make.slot({ deviceId: "7" }), null, make.slot({ deviceId: "7" })] },
            { tag: "slots of two devices", state: S.MultipleInvalid,
              entries: () => [make.slot({ deviceId: "7" }), make.slot({ deviceId: "8" })] },
            { tag: "ends of one connection", state: S.MultipleIntercomAbonents,
              entries: () => [make.icomAbonent({ connectionId: "g1" }), make.icomAbonent({ connectionId: "g1" })] },
            { tag: "ends of two connections", state: S.MultipleInvalid,
              entries: () => [make.icomAbonent({ connectionId: "g1" }), make.icomAbonent({ connectionId: "g2" })] },
            { tag: "two slot io nodes", state: S.MultipleInvalid,
              entries: () => [make.slotIoNode({ deviceId: "7" }), make.slotIoNode({ deviceId: "7" })] },
            { tag: "two plain groups", state: S.MultipleGroups,
              entries: () => [make.icomConnection({ subtype: plain }), make.icomConnection({ subtype: plain })] },
            { tag: "group and multi-abonent", state: S.MultipleIntercomConnections,
              entries: () => [make.icomConnection({ subtype: plain }), make.icomConnection({ subtype: multiabonent })] },
            { tag: "group and invalid group", state: S.MultipleIntercomConnections,
              entries: () => [make.icomConnection({ subtype: plain }), make.icomConnection({ subtype: plain, valid: false })] },
            { tag: "device and slot", state: S.MultipleInvalid, entries: () => [make.device(), make.slot()] },
        ]
    }
    function test_classification(data) {
        const selection = newSelection()
        selection.selectedObjects = data.entries()
        compare(selection.selectionState, data.state)
        const S = ObjectSelection.State
        compare(selection.multiIntercomAbonentObject !== null, data.state !== S.None && data.state !== S.MultipleInvalid)
        compare(selection.multiDeviceObject !== null, data.state === S.MultipleDevices)
        compare(selection.multiIntercomConnectionObject !== null,
                data.state === S.MultipleGroups || data.state === S.MultipleIntercomConnections)
    }

    // The classification follows the entries, not only the list.
    function test_followsEntryChanges() {
        const selection = newSelection()
        const second = make.icomConnection({ subtype: plain })
        selection.selectedObjects = [make.icomConnection({ subtype: plain }), second]
        compare(selection.selectionState, ObjectSelection.State.MultipleGroups)
        second.valid = false
        compare(selection.selectionState, ObjectSelection.State.MultipleIntercomConnections)
        second.valid = true
        compare(selection.selectionState, ObjectSelection.State.MultipleGroups)
    }

    function test_derivedObjects_data() {
        return [
            { tag: "nothing", build: () => ({ list: [], want: {} }) },
            { tag: "invalid entry", build: () => {
                const abonent = make.abonent({ valid: false })
                return { list: [abonent], want: { singleObject: abonent, abonent: abonent } }
            } },
            { tag: "abonent", build: () => {
                const ends = [make.icomAbonent(), make.icomAbonent()]
                const abonent = make.abonent({ ends: ends })
                return { list: [abonent], want: { singleObject: abonent, abonent: abonent }, channels: ends }
            } },
            { tag: "one-abonent device", build: () => {
                const ends = [make.icomAbonent()]
                const abonent = make.abonent({ ends: ends })
                const device = make.device({ alwaysOneAbonent: true, abonent: abonent })
                return { list: [device], want: { singleObject: device, device: device, abonent: abonent }, channels: ends }
            } },
            { tag: "ordinary device", build: () => {
                const device = make.device({ abonent: make.abonent() })
                return { list: [device], want: { singleObject: device, device: device }, channels: null }
            } },
            { tag: "slot in a connection", build: () => {
                const connection = make.icomConnection()
                const end = make.icomAbonent({ connection: connection })
                const slot = make.slot({ selfEnd: end })
                return { list: [slot], want: { singleObject: slot, slot: slot, icomAbonent: end, icomConnection: connection },
                         channels: null }
            } },
            { tag: "selector layout slot", build: () => {
                const end = make.icomAbonent()
                const slot = make.slotSelectorLayout({ selfEnd: end })
                return { list: [slot], want: { singleObject: slot, icomAbonent: end }, channels: null }
            } },
            { tag: "connection end", build: () => {
                const connection = make.icomConnection()
                const end = make.icomAbonent({ connection: connection })
                return { list: [end], want: { singleObject: end, icomAbonent: end, icomConnection: connection }, channels: null }
            } },
            { tag: "connection", build: () => {
                const ends = [make.icomAbonent(), make.icomAbonent()]
                const connection = make.icomConnection({ ends: ends })
                return { list: [connection], want: { singleObject: connection, icomConnection: connection }, channels: ends }
            } },
        ]
    }
    function test_derivedObjects(data) {
        const selection = newSelection()
        const built = data.build()
        selection.selectedObjects = built.list
        for (const name of ["singleObject", "device", "abonent", "slot", "icomAbonent", "icomConnection"])
            compare(selection[name], built.want[name] === undefined ? null : built.want[name], name)
        if (built.list.length === 0) {
            compare(selection.multiIntercomAbonentObject, null)
            compare(selection.canDisconnect, false)
            return
        }
        const channels = selection.multiIntercomAbonentObject
        verify(channels)
        compare(channels.valid, !!built.channels && built.channels.length > 0)
        if (built.channels)
            compare(Array.from(channels.objects), built.channels)
    }

    function test_aggregateLists_data() {
        return [
            { tag: "one-abonent devices: abonents a turn later", build: () => {
                const first = make.abonent({ ends: [make.icomAbonent({ tag: "e1" })] })
                const second = make.abonent({ ends: [make.icomAbonent({ tag: "e2" })] })
                const devices = [make.device({ alwaysOneAbonent: true, abonent: first }),
                                 make.device({ alwaysOneAbonent: true, abonent: second })]
                return { list: devices, devices: devices, abonents: [first, second], later: true,
                         channels: first.ends.concat(second.ends) }
            } },
            { tag: "ordinary devices: no abonents", build: () => {
                const devices = [make.device({ abonent: make.abonent() }), make.device({ abonent: make.abonent() })]
                return { list: devices, devices: devices, abonents: null, channels: [] }
            } },
            { tag: "abonent, one-abonent device, invalid abonent", build: () => {
                const abonent = make.abonent({ ends: [make.icomAbonent()] })
                const inner = make.abonent({ ends: [make.icomAbonent(), make.icomAbonent()] })
                const device = make.device({ alwaysOneAbonent: true, abonent: inner })
                const invalid = make.abonent({ valid: false, ends: [make.icomAbonent()] })
                return { list: [abonent, device, invalid], abonents: [abonent, inner, null],
                         channels: abonent.ends.concat(inner.ends) }
            } },
            { tag: "slots: occupied ones with a valid end", build: () => {
                const end = make.icomAbonent()
                const slots = [make.slot({ deviceId: "3", occupied: true, selfEnd: end }),
                               make.slot({ deviceId: "3", occupied: false, selfEnd: make.icomAbonent() }),
                               make.slot({ deviceId: "3", occupied: true, selfEnd: make.icomAbonent({ valid: false }) }),
                               make.slot({ deviceId: "3", occupied: true, selfEnd: null })]
                return { list: slots, channels: [end] }
            } },
            { tag: "groups: their ends in order", build: () => {
                const first = make.icomConnection({ subtype: plain, ends: [make.icomAbonent(), make.icomAbonent()] })
                const second = make.icomConnection({ subtype: multiabonent, ends: [make.icomAbonent()] })
                return { list: [first, second], connections: [first, second], channels: first.ends.concat(second.ends) }
            } },
        ]
    }
    function test_aggregateLists(data) {
        const selection = newSelection()
        const built = data.build()
        selection.selectedObjects = built.list
        compare(selection.multiDeviceObject ? Array.from(selection.multiDeviceObject.objects) : null, built.devices || null)
        compare(selection.multiIntercomConnectionObject ? Array.from(selection.multiIntercomConnectionObject.objects) : null,
                built.connections || null)
        compare(Array.from(selection.multiIntercomAbonentObject.objects), built.channels)
        if (built.later)
            compare(selection.multiAbonentObject, null)
        tryVerify(() => (selection.multiAbonentObject ? Array.from(selection.multiAbonentObject.objects) : null)
                  !== null || !built.abonents)
        compare(selection.multiAbonentObject ? Array.from(selection.multiAbonentObject.objects) : null, built.abonents || null)
    }

    function test_canDisconnectAndForwarding() {
        const selection = newSelection()
        connectionsSpy.target = selection
        connectionsSpy.clear()
        const end = make.icomAbonent({ disconnectable: true })
        const slot = make.slot({ selfEnd: end })
        selection.selectedObjects = [slot, slot, make.device()]
        compare(selection.canDisconnect, false)
        tryCompare(selection, "canDisconnect", true)

        end.disconnectable = false
        slot.connectionsChanged()
        compare(connectionsSpy.count, 1)
        tryCompare(selection, "canDisconnect", false)

        // A slot that left the list is no longer forwarded.
        selection.selectedObjects = [end]
        end.disconnectable = true
        slot.connectionsChanged()
        compare(connectionsSpy.count, 1)
        tryCompare(selection, "canDisconnect", true)
        selection.selectedObjects = []
        tryCompare(selection, "canDisconnect", false)
    }

    // The aggregates only hold what they are given: after many selection changes every object is
    // still the one the cache answers, valid and never taken over.
    function test_objectsStayLive() {
        const selection = newSelection()
        let handle = 1
        const keep = object => dataManager.put(handle++, object)
        const ends = mode => [keep(make.icomAbonent({ operationMode: mode, connectionId: "c" })),
                              keep(make.icomAbonent({ operationMode: mode, connectionId: "c" }))]
        const sets = [
            [keep(make.device({ alwaysOneAbonent: true, abonent: keep(make.abonent({ ends: ends(1) })) })),
             keep(make.device({ alwaysOneAbonent: true, abonent: keep(make.abonent({ ends: ends(1) })) }))],
            [keep(make.abonent({ ends: ends(2) })), keep(make.abonent({ ends: ends(2) }))],
            [keep(make.icomConnection({ ends: ends(3) })), keep(make.icomConnection({ ends: ends(3) }))],
            ends(4),
        ]
        const handles = Object.keys(dataManager.cache)
        const before = handles.map(h => dataManager.cache[h])
        for (let i = 0; i < 100; ++i) {
            selection.selectedObjects = sets[i % sets.length]
            // Each list reaches the aggregates before the next one comes.
            tryCompare(selection.multiIntercomAbonentObject, "operationMode", i % sets.length + 1)
        }
        selection.selectedObjects = []
        handles.forEach((h, i) => {
            const object = dataManager.getObject(h)
            compare(object, before[i], "handle " + h)
            verify(object.valid)
            compare(object.parentTaken, null)
        })
    }
}
