import QtQuick
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The four aggregates over fake objects: what each property kind gathers, an edit that survives
// the objects' changes, the order apply() works in, immediate mode, intersections, the device
// aggregate's server defaults and capabilities, custom attributes, the channels' immediate
// requests, and no work at all after logout.
TestCase {
    id: testCase
    name: "Aggregates"
    when: windowShown

    FakeAppWindow { id: appWindow }
    FakeIcomObjects { id: make }
    FakeBridge { id: bridge }
    FakeDataManager { id: dataManager }

    Component { id: deviceAggregate; MultiDeviceAggregateObject {} }
    Component { id: abonentAggregate; MultiAbonentAggregateObject {} }
    Component { id: channelAggregate; MultiIntercomAbonentAggregateObject {} }
    Component { id: connectionAggregate; MultiIntercomConnectionAggregateObject {} }

    readonly property var components: ({ device: deviceAggregate, abonent: abonentAggregate,
                                         channel: channelAggregate, connection: connectionAggregate })
    readonly property var makers: ({ device: make.device, abonent: make.abonent, channel: make.icomAbonent,
                                     connection: make.icomConnection })
    readonly property var types: TolCommonUi.Enums.DeviceType

    function initTestCase() {
        _context.set("_qml_bridge", bridge)
        _context.set("_icom_data_manager", dataManager)
    }
    function init() {
        make.clearLog()
        bridge.dataLoaded = true
        bridge.rtpParams = {}
        dataManager.groupCustomAttributesTitles = []
        dataManager.abonentCustomAttributesTitles = []
    }

    // An aggregate of `kind` over objects made with `values` (one property map each), once its
    // properties have gathered.
    function aggregateOver(kind, values, props) {
        const objects = values.map(value => value === null ? null : makers[kind](value))
        const aggregate = createTemporaryObject(components[kind], testCase, Object.assign({ objects: objects }, props || {}))
        verify(aggregate)
        tryVerify(() => aggregate._editables.length > 0 && aggregate._editables[0]._watched.length > 0
                  || objects.every(object => !object || !object.valid))
        return aggregate
    }

    function test_gathering_data() {
        return [
            { tag: "double differs", kind: "abonent", exposed: "inGain", values: [1, 1, 2], want: "", different: true },
            { tag: "double tolerance", kind: "abonent", exposed: "inGain", values: [1.0, 1.00000001], want: 1, different: false },
            { tag: "double empty text is not 0", kind: "abonent", exposed: "inGain", values: ["", 0], want: "", different: true },
            { tag: "string number as text", kind: "device", exposed: "recvDelay", values: [5, undefined, 5], want: "5", different: false },
            { tag: "string differs", kind: "device", exposed: "recvDelay", values: [1, 1, 2], want: "", different: true },
            { tag: "check all on", kind: "device", exposed: "useHeadsetState", values: [true, true], want: Qt.Checked },
            { tag: "check differs", kind: "device", exposed: "useHeadsetState", values: [true, true, false], want: Qt.PartiallyChecked },
            { tag: "check off and missing", kind: "device", exposed: "useHeadsetState", values: [false, undefined], want: Qt.Unchecked },
            { tag: "var differs", kind: "channel", exposed: "operationMode", values: [1, 1, 2], want: null },
            { tag: "var skips null", kind: "channel", exposed: "operationMode", values: [3, null, 3], want: 3 },
            { tag: "invalid object skipped", kind: "channel", exposed: "operationMode", values: [3, 4], invalid: [1], want: 3 },
            { tag: "nothing found", kind: "channel", exposed: "operationMode", values: [undefined, undefined], want: null },
            { tag: "intersection", kind: "channel", exposed: "allowedOperationModes", values: [[1, 2, 3], [], [3, 1]], want: [1, 3] },
            { tag: "intersection subset", kind: "channel", exposed: "allowedOperationModes", values: [[1, 2, 3], [2, 3]], want: [2, 3] },
        ]
    }
    function test_gathering(data) {
        const property = { inGain: "inGain", recvDelay: "recvDelay", useHeadsetState: "useHeadset",
                           operationMode: "operationMode", allowedOperationModes: "allowedOperationModes" }[data.exposed]
        const values = data.values.map((value, i) => {
            const props = { valid: !(data.invalid || []).includes(i) }
            props[property] = value
            return props
        })
        const aggregate = aggregateOver(data.kind, values)
        tryCompare(aggregate, data.exposed, data.want)
        if (data.different !== undefined)
            compare(aggregate[data.exposed + "Different"], data.different)
        compare(aggregate.modified, false)
    }

    // An edit in progress stays while the objects change; an untouched editor follows them; a
    // new object list drops the edit.
    function test_editSurvivesObjectChanges() {
        const aggregate = aggregateOver("abonent", [{ inGain: 1, nsLevel: 1 }, { inGain: 1, nsLevel: 1 }])
        const first = aggregate.objects[0]
        const second = aggregate.objects[1]
        compare(aggregate.inGain, 1)
        aggregate.inGain = "-3.5"
        verify(aggregate.modified)

        first.set("inGain", 2)
        tryCompare(aggregate, "inGainDifferent", true)
        second.set("inGain", 2)
        tryCompare(aggregate, "inGainDifferent", false)
        compare(aggregate.inGain, "-3.5")
        verify(aggregate.modified)

        first.set("nsLevel", 4)
        second.set("nsLevel", 4)
        tryCompare(aggregate, "nsLevel", 4)
        compare(make.entries("write"), [])

        aggregate.objects = [second]
        tryCompare(aggregate, "inGain", 2)
        verify(!aggregate.modified)
    }

    // A value typed as soon as a new list is set, before its values are gathered in a later
    // turn, is kept; an edit made for the list before is dropped.
    function test_editTypedBeforeTheGatheringIsKept() {
        const aggregate = aggregateOver("abonent", [{ inGain: 1 }, { inGain: 1 }])
        aggregate.inGain = "-2"
        const next = [make.abonent({ inGain: 4 }), make.abonent({ inGain: 4 })]
        aggregate.objects = next
        aggregate.inGain = "-3.5"
        const watcher = aggregate._editables.find(editable => editable.propertyName === "inGain")
        tryVerify(() => watcher._watched.length === 2 && watcher._watched[0] === next[0])
        compare(aggregate.inGain, "-3.5")
        verify(aggregate.modified)
        aggregate.apply()
        compare(next.map(object => Number(object.inGain)), [-3.5, -3.5])

        aggregate.objects = [next[0]]
        tryVerify(() => Number(aggregate.inGain) === -3.5 && !aggregate.modified)
    }

    // Hundreds of objects are watched in slices between turns: a new list moves the watch on from
    // the old one, each object watched once, and changes of the new objects are followed.
    function test_manyObjectsWatched() {
        const count = 250
        const values = []
        for (let i = 0; i < count; ++i)
            values.push({ inGain: 1 })
        const aggregate = aggregateOver("abonent", values)
        const watchers = aggregate._editables.filter(editable => editable._watched !== undefined)
        verify(watchers.length > 1)
        tryVerify(() => watchers.every(editable => editable._watched.length === count))

        const kept = Array.from(aggregate.objects).slice(count / 2)
        const next = kept.concat(values.slice(count / 2).map(value => make.abonent(value)))
        aggregate.objects = next
        const same = editable => editable._watched.length === next.length
                     && next.every(object => editable._watched.indexOf(object) >= 0)
        tryVerify(() => watchers.every(same))
        compare(aggregate.inGain, 1)
        next[next.length - 1].set("inGain", 2)
        tryCompare(aggregate, "inGainDifferent", true)
    }

    // apply() drops edits made elsewhere first, writes only changed values (a partial check and
    // an empty text write nothing) and sends one request per object that ends up modified.
    function test_apply_data() {
        return [
            { tag: "check on", exposed: "useHeadsetState", value: Qt.Checked,
              want: [["reset", "a"], ["write", "a", "useHeadset", true], ["apply", "a", true]] },
            { tag: "partial check", exposed: "useHeadsetState", value: Qt.PartiallyChecked,
              want: [["reset", "a"]] },
            { tag: "text", exposed: "recvDelay", value: "40",
              want: [["reset", "a"], ["write", "a", "recvDelay", "40"], ["write", "b", "recvDelay", "40"], ["apply", "a", true], ["apply", "b", true]] },
            { tag: "empty text", exposed: "recvDelay", value: "",
              want: [["reset", "a"]] },
        ]
    }
    function test_apply(data) {
        const aggregate = aggregateOver("device", [
            { tag: "a", enabled: true, useHeadset: false, recvDelay: 20 },
            { tag: "b", enabled: true, useHeadset: true, recvDelay: 30 },
            { tag: "c", enabled: true }])
        const a = aggregate.objects[0]
        // An edit of the first device made on another page.
        a.enabled = false
        verify(a.modified)
        make.clearLog()
        aggregate[data.exposed] = data.value
        aggregate.apply()
        compare(make.log, data.want)
        compare(a.enabled, true)
        compare(aggregate.objects[2].useHeadset, undefined)
        compare(aggregate.objects[2].recvDelay, undefined)
    }

    function test_immediateMode() {
        dataManager.abonentCustomAttributesTitles = ["Room"]
        const fixtures = [{ tag: "a", inGain: 1, nsLevel: 1, customAttributesModel: modelOf(["x"]) },
                        { tag: "b", inGain: 2, nsLevel: 1, customAttributesModel: modelOf(["y"]) }]
        const aggregate = aggregateOver("abonent", fixtures, { applyUserValueImmediately: true })
        const room = aggregate.customAttributesRepeater.itemAt(0)
        tryCompare(room, "differentValues", true)
        compare(room.userValue, "")
        compare(aggregate.inGainDifferent, true)
        // Showing differing values writes nothing.
        compare(make.log, [])
        compare(modelsOf(fixtures, "writes"), [0, 0])

        aggregate.nsLevel = 3
        compare(make.entries("write"), [["write", "a", "nsLevel", 3], ["write", "b", "nsLevel", 3]])
        compare(make.entries("apply"), [])
        tryCompare(aggregate, "modified", false)

        room.userValue = "Hall"
        compare(modelsOf(fixtures, "values", 0), ["Hall", "Hall"])
        room.userValue = ""
        compare(modelsOf(fixtures, "writes"), [1, 1])
    }

    function test_customAttributes() {
        dataManager.groupCustomAttributesTitles = ["Floor"]
        const fixtures = [{ customAttributesModel: modelOf(["1"]) }, { customAttributesModel: modelOf(["1"]) }]
        const aggregate = aggregateOver("connection", fixtures)
        const set = aggregate.customAttributesRepeater
        tryCompare(set.itemAt(0), "userValue", "1")
        set.itemAt(0).userValue = "2"
        verify(set.modified)
        verify(aggregate.modified)
        aggregate.reset()
        compare(set.itemAt(0).userValue, "1")
        verify(!aggregate.modified)

        // A custom attribute can be cleared in all objects.
        set.itemAt(0).userValue = ""
        aggregate.apply()
        compare(modelsOf(fixtures, "values", 0), ["", ""])

        // A title added while the list is set: the new items show the objects' values.
        for (const fixture of fixtures)
            fixture.customAttributesModel.append("B")
        dataManager.groupCustomAttributesTitles = ["Floor", "Wing"]
        tryCompare(set, "count", 2)
        tryCompare(set.itemAt(1), "userValue", "B")
        compare(set.itemAt(0).userValue, "")
        verify(!aggregate.modified)
    }

    // qmllint disable type
    function test_serverDefaults_data() {
        const T = TolCommonUi.Enums.DeviceType
        return [
            { tag: "one type", devices: [[T.KP404, 2], [T.KP404, 2]], params: { [T.KP404]: [40, 80, 1] },
              want: [40, 80, 1, true, true] },
            { tag: "codec differs by protocol", devices: [[T.KP404, 2], [T.Desktop, 1]],
              params: { [T.KP404]: [40, 80, 1], [T.Desktop]: [40, 90, 1] }, want: [40, null, 1, false, true] },
            { tag: "two types, delays differ", devices: [[T.Desktop, 2], [T.Trunk, 3]],
              params: { [T.Desktop]: [40, 80, 1], [T.Trunk]: [60, 80, 2] }, want: [null, 80, null, true, true] },
            { tag: "KP410 fixes its pages", devices: [[T.KP412, 2], [T.KP410, 2]], params: {}, want: [null, null, null, false, false] },
            { tag: "KP403BP fixes its pages", devices: [[T.KP403BP, 2]], params: {}, want: [null, null, null, false, false] },
        ]
    }
    // qmllint enable type
    function test_serverDefaults(data) {
        const params = {}
        for (const type in data.params) {
            const p = data.params[type]
            params[type] = { recvDelay: p[0], recvDelayMax: p[1], stretchBufferType: p[2] }
        }
        bridge.rtpParams = params
        const aggregate = aggregateOver("device", data.devices.map(d => ({ deviceType: d[0], protocolVersion: d[1] })))
        compare([aggregate.serverRecvDelay, aggregate.serverRecvDelayMax, aggregate.serverStretchBufferType,
                 aggregate.canChangeAudioCodec, aggregate.canChangePageSwitchingMode], data.want)
    }

    function cleanup() { _context.setUiLanguage("en_US") }
    // The server's stretch-buffer text is read again in a new language, and again on the way back.
    function test_serverDefaultsFollowTheLanguage() {
        // Named at each request in the language in force, as the native object names it.
        const named = { recvDelay: 40, recvDelayMax: 80, get stretchBufferType() {
            return TolCommonUi.EnumConvert.translated.stretchBufferTypeToStr(TolCommonUi.Enums.StretchBufferType.Default)
        } }
        bridge.rtpParams = { [TolCommonUi.Enums.DeviceType.KP412]: named } // qmllint disable type
        const aggregate = aggregateOver("device", [{ deviceType: TolCommonUi.Enums.DeviceType.KP412, protocolVersion: 2 }]) // qmllint disable type
        compare(aggregate.serverStretchBufferType, "Default")
        compare(_context.setUiLanguage("ru_RU"), [])
        compare(aggregate.serverStretchBufferType, "По умолчанию")
        _context.setUiLanguage("en_US")
        compare(aggregate.serverStretchBufferType, "Default")
    }

    // One request per valid channel whose mode differs, also while the modes differ among themselves.
    function test_channelSetApply() {
        const aggregate = aggregateOver("channel", [{ tag: "a", operationMode: 1 }, { tag: "b", operationMode: 2 },
                                                    { tag: "c", operationMode: 3, valid: false }, { tag: "d", operationMode: 3 }])
        compare(aggregate.operationMode, null)
        make.clearLog()
        aggregate.setApplyOperationMode(2)
        compare(make.entries("setApplyOperationMode"), [["setApplyOperationMode", "a", 2], ["setApplyOperationMode", "d", 2]])
        tryCompare(aggregate, "operationMode", 2)
        verify(!aggregate.modified)
    }

    // After logout nothing is gathered, written or applied.
    function test_idleAfterLogout() {
        const aggregate = aggregateOver("abonent", [{ tag: "a", nsLevel: 1 }, { tag: "b", nsLevel: 1 }])
        aggregate.nsLevel = "7"
        bridge.dataLoaded = false
        verify(aggregate.isAboutToUnload)
        const first = aggregate.objects[0]
        first.set("nsLevel", 9)
        aggregate.apply()
        aggregate.objects = [first]
        bridge.dataLoaded = true
        verify(aggregate.isAboutToUnload)
        aggregate.applyUserValueImmediately = true
        aggregate.nsLevel = "8"
        compare(make.log, [])
        compare(first.nsLevel, 9)
    }

    Component { id: modelComponent; FakeAttributesModel {} }
    function modelOf(values) { return createTemporaryObject(modelComponent, testCase, { values: values }) }
    // What the models of the objects made from `fixtures` hold in `name` (at `row`, when given).
    function modelsOf(fixtures, name, row) {
        const result = []
        for (const fixture of fixtures) {
            const value = fixture.customAttributesModel[name]
            result.push(row === undefined ? value : value[row])
        }
        return result
    }
}
