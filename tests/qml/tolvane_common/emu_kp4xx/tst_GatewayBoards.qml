import QtQuick
import QtTest
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The gateway's board places and DECT controllers on the KP407 face, with the panel bridge
// object as both bridge and device, and with the console's objects that lack their members.
TestCase {
    id: testCase
    name: "GatewayBoards"
    width: 1200
    height: 400
    visible: true
    when: windowShown

    readonly property int dectBoard: TolCommonUi.Enums.Kp404BoardType.DECT
    readonly property var p: TolCommonUi.Enums.DectClientStateParamId

    Component { id: bridgeComponent; LoggedPanelBridge { deviceId: "gw-7" } }
    Component { id: consoleBridgeComponent; FakePanelBridge {} }
    Component { id: deviceComponent; FakeDevice { deviceId: "gw-7" } }
    Component { id: faceComponent; TolCommonUi.Kp407Area {} }

    function makeFace(bridge, device) {
        const face = createTemporaryObject(faceComponent, testCase, { bridgeObj: bridge, deviceObj: device ?? bridge })
        waitForRendering(face)
        return face
    }
    function board(face, b) { return findChild(face, "board" + b) }
    function dect(face, b, c) { return findChild(board(face, b), "dect" + c) }
    function part(face, b, c, name) { return findChild(dect(face, b, c), name) }
    // The operator's choice of one entry: the one before it made current, then one step down.
    function choose(combo, index) {
        combo.currentIndex = index > 0 ? index - 1 : 1
        combo.forceActiveFocus()
        keyClick(index > 0 ? Qt.Key_Down : Qt.Key_Up)
        compare(combo.currentIndex, index)
    }
    function dectFace(b) {
        const bridge = createTemporaryObject(bridgeComponent, testCase)
        const face = makeFace(bridge)
        choose(findChild(board(face, b), "boardType"), dectBoard)
        waitForRendering(face)
        bridge.log = []
        return face
    }
    function table(value) {
        const rows = []
        for (let b = 0; b < 4; ++b)
            rows.push([value, value, value, value])
        return rows
    }
    function withEntry(t, b, c, value) {
        const copy = JSON.parse(JSON.stringify(t))
        copy[b][c] = value
        return copy
    }

    function test_boardChoice_data() {
        return [
            { tag: "DECT on 0", board: 0, index: 5, boards: [5, 0, 0, 0], dect: true },
            { tag: "DECT on 1", board: 1, index: 5, boards: [0, 5, 0, 0], dect: true },
            { tag: "AES on 1", board: 1, index: 1, boards: [0, 1, 0, 0], dect: false },
            { tag: "MIC on 0", board: 0, index: 6, boards: [6, 0, 0, 0], dect: false },
        ]
    }
    function test_boardChoice(data) {
        const bridge = createTemporaryObject(bridgeComponent, testCase)
        const face = makeFace(bridge)
        choose(findChild(board(face, data.board), "boardType"), data.index)
        compare(bridge.log, [["kp404Boards", data.boards], ["kp404BoardModify", data.board, data.boards[data.board]]])
        compare(findChild(board(face, data.board), "reset").visible, data.dect)
        for (let c = 0; c < 4; ++c) {
            compare(dect(face, data.board, c).visible, data.dect)
            compare(part(face, data.board, c, "number").text, String(c + 1))
        }
        compare(dect(face, 1 - data.board, 0).visible, false)
    }

    // Another type hides the controllers and leaves every DECT table as it was.
    function test_anotherTypeHidesTheControllersOnly() {
        const face = dectFace(0)
        const bridge = face.bridgeObj
        const ids = withEntry(bridge.dectCtrlId, 0, 1, "AB")
        bridge.dectCtrlId = ids
        bridge.log = []
        choose(findChild(board(face, 0), "boardType"), 2)
        compare(bridge.log, [["kp404Boards", [2, 0, 0, 0]], ["kp404BoardModify", 0, 2]])
        verify(!dect(face, 0, 1).visible)
        compare(JSON.stringify(bridge.dectCtrlId), JSON.stringify(ids))
    }

    // The device's announcements move the choices without writing or sending anything; a value
    // with no entry keeps the current one.
    function test_choicesFollowTheDevice() {
        const bridge = createTemporaryObject(bridgeComponent, testCase)
        const face = makeFace(bridge)
        const typeChoice = findChild(board(face, 1), "boardType")
        bridge.kp404Boards = [0, dectBoard, 0, 0]
        compare(typeChoice.currentValue, dectBoard)
        verify(dect(face, 1, 0).visible)
        bridge.kp404Boards = [0, 99, 0, 0]
        compare(typeChoice.currentValue, dectBoard)
        const modelChoice = part(face, 1, 2, "modelChoice")
        bridge.dectCtrlType = withEntry(bridge.dectCtrlType, 1, 2, 2)
        compare(modelChoice.currentIndex, 2)
        compare(modelChoice.displayText, "406M2")
        bridge.dectCtrlType = withEntry(bridge.dectCtrlType, 1, 2, 7)
        compare(modelChoice.currentIndex, 2)
        compare(bridge.log.filter(e => e[0].endsWith("Modify")), [])
    }

    function test_modelChoice() {
        const face = dectFace(1)
        const bridge = face.bridgeObj
        const modelChoice = part(face, 1, 3, "modelChoice")
        compare(modelChoice.displayText, "406")
        choose(modelChoice, 1)
        compare(bridge.log, [["dectCtrlType", withEntry(table(0), 1, 3, 1)], ["dectTypeModify", 1, 3, 1]])
        compare(modelChoice.displayText, "406M")
    }

    function test_startedDeviceLocksTheTypes() {
        const face = dectFace(0)
        const typeChoice = findChild(board(face, 0), "boardType")
        const modelChoice = part(face, 0, 0, "modelChoice")
        verify(typeChoice.enabled && modelChoice.enabled)
        face.bridgeObj.deviceStarted = true
        verify(!typeChoice.enabled && !modelChoice.enabled)
    }

    // On: state, its announcement, the unit's appearance with model and id, then the id in force.
    // Off: state, its announcement and the disappearance only.
    function test_unitKey_data() {
        return [
            { tag: "KP406 on board 0", board: 0, controller: 2, model: 0, id: "A5" },
            { tag: "KP406M2 on board 1", board: 1, controller: 0, model: 2, id: "0123456789" },
        ]
    }
    function test_unitKey(data) {
        const face = dectFace(data.board)
        const bridge = face.bridgeObj
        const b = data.board, c = data.controller
        bridge.dectCtrlId = withEntry(bridge.dectCtrlId, b, c, data.id)
        choose(part(face, b, c, "modelChoice"), data.model)
        bridge.log = []
        const key = part(face, b, c, "keyP")
        const field = part(face, b, c, "idField")
        mouseClick(key)
        compare(bridge.log, [["dectCtrlState", withEntry(table(false), b, c, true)],
                             ["dectCtrlStateModify", b, c, true],
                             ["dectAction", p.DectUnitAppear, b, c, data.model, data.id],
                             ["dectIdModify", b, c, data.id]])
        compare(key.background.color, Qt.color("white"))
        verify(!field.enabled)
        bridge.log = []
        mouseClick(key)
        compare(bridge.log, [["dectCtrlState", table(false)],
                             ["dectCtrlStateModify", b, c, false],
                             ["dectAction", p.DectUnitDisappear, b, c, data.model, data.id]])
        compare(key.background.color, Qt.color("grey"))
        verify(field.enabled)
    }

    // [key, label, number sent or -1 for none, shown] per model.
    function test_keysByModel_data() {
        const rows = []
        const keys = {
            0: [["key0", "G", 0, true], ["key1", "2", -1, true], ["key4", "R", -1, true],
                ["key2", "3", -1, false], ["key3", "4", -1, false]],
            1: [["key0", "1", 0, true], ["key1", "2", 1, true], ["key4", "R", 4, true],
                ["key2", "3", 2, true], ["key3", "4", 3, true]],
        }
        for (const model of [0, 1])
            for (const k of keys[model])
                rows.push({ tag: "model " + model + " " + k[1], model: model, key: k[0], label: k[1], number: k[2], shown: k[3] })
        return rows
    }
    function test_keysByModel(data) {
        const face = dectFace(0)
        const bridge = face.bridgeObj
        bridge.dectCtrlId = withEntry(bridge.dectCtrlId, 0, 1, "C1")
        choose(part(face, 0, 1, "modelChoice"), data.model)
        if (data.model !== 0)  // the first model changes nothing to wait for
            waitForRendering(face)
        bridge.log = []
        const key = part(face, 0, 1, data.key)
        compare(key.text, data.label)
        compare(key.visible, data.shown)
        if (!data.shown)
            return
        // Keys a model lacks keep their place but cannot be seen.
        compare(key.opacity, data.number < 0 ? 0 : 1)
        mousePress(key)
        mouseRelease(key)
        compare(bridge.log, data.number < 0 ? [] : [["dectAction", p.DectButtonPress, 0, 1, data.number, "C1"],
                                                    ["dectAction", p.DectButtonRelease, 0, 1, data.number, "C1"]])
    }

    function test_lampsFollowTheDevice_data() {
        // The R key shows the lamp of key 2.
        return [
            { tag: "bit 1", mask: 2, lit: { key0: false, key1: true, key4: true, key2: false, key3: false } },
            { tag: "bits 0, 2, 3", mask: 13, lit: { key0: true, key1: false, key4: false, key2: true, key3: true } },
        ]
    }
    function test_lampsFollowTheDevice(data) {
        const face = dectFace(1)
        choose(part(face, 1, 2, "modelChoice"), 1)
        face.bridgeObj.screenDect406MSetLed(1, 3, data.mask)
        for (const name in data.lit)
            compare(part(face, 1, 2, name).lamp, Qt.color(data.lit[name] ? "white" : "grey"), name)
    }

    // Let go outside the key: the press goes out, the release does not.
    function test_pressLetGoOutside() {
        const face = dectFace(0)
        const key = part(face, 0, 0, "key0")
        mousePress(key)
        mouseMove(key, key.width + 30, key.height / 2)
        mouseRelease(key, key.width + 30, key.height / 2)
        compare(face.bridgeObj.log, [["dectAction", p.DectButtonPress, 0, 0, 0, ""]])
    }

    function test_keyDestroyedWhileDownSendsItsRelease() {
        const bridge = createTemporaryObject(bridgeComponent, testCase)
        const face = faceComponent.createObject(testCase, { bridgeObj: bridge, deviceObj: bridge })
        choose(findChild(board(face, 0), "boardType"), dectBoard)
        waitForRendering(face)
        mousePress(part(face, 0, 3, "key0"))
        bridge.log = []
        face.destroy()
        tryVerify(() => bridge.log.length > 0)
        compare(bridge.log, [["dectAction", p.DectButtonRelease, 0, 3, 0, ""]])
        mouseRelease(testCase)
    }

    // Hexadecimal digits only, at most ten, stored when editing finishes and carried by no signal;
    // an emptied field stores nothing.
    function test_idField_data() {
        return [
            { tag: "other characters refused", typed: "1aG2-", shown: "1a2", stored: "1a2" },
            { tag: "at most ten", typed: "0123456789AB", shown: "0123456789", stored: "0123456789" },
            { tag: "emptied", typed: "", shown: "", stored: "7F" },
        ]
    }
    function test_idField(data) {
        const face = dectFace(1)
        const bridge = face.bridgeObj
        bridge.dectCtrlId = withEntry(bridge.dectCtrlId, 1, 2, "7F")
        bridge.log = []
        const field = part(face, 1, 2, "idField")
        compare(field.text, "7F")
        field.forceActiveFocus()
        field.selectAll()
        keyClick(Qt.Key_Delete)
        for (const ch of data.typed)
            keyClick(ch)
        compare(field.text, data.shown)
        keyClick(Qt.Key_Return)
        compare(bridge.dectCtrlId[1][2], data.stored)
        compare(bridge.log.filter(e => e[0] !== "dectCtrlId"), [])
    }

    // RESET of board place 1: every id of every board emptied and shown empty, the place's ids
    // erased, then the base reset with the whole table as text.
    function test_reset() {
        const face = dectFace(1)
        const bridge = face.bridgeObj
        bridge.dectCtrlId = withEntry(withEntry(bridge.dectCtrlId, 1, 0, "A1"), 0, 3, "B2")
        bridge.log = []
        mouseClick(findChild(board(face, 1), "reset"))
        compare(bridge.log, [["dectCtrlId", table("")], ["eraseDectId", 1],
                             ["dectAction", p.DectBaseReset, 1, 0, 0, table("").join(",")]])
        for (let c = 0; c < 4; ++c)
            compare(part(face, 1, c, "idField").text, "")
    }

    // The console's bridge and device objects carry none of these members: each handler stops
    // at the first missing one with a logged error, nothing is sent, and the choice still shows
    // the operator's entry with its controllers.
    function test_consoleObjectsSendNothing() {
        const bridge = createTemporaryObject(consoleBridgeComponent, testCase)
        const device = createTemporaryObject(deviceComponent, testCase)
        const face = makeFace(bridge, device)
        ignoreWarning(/CommonBoard\.qml.*TypeError/)
        choose(findChild(board(face, 0), "boardType"), dectBoard)
        waitForRendering(face)
        verify(dect(face, 0, 0).visible)
        compare(part(face, 0, 0, "keyP").background.color, Qt.color("grey"))
        verify(findChild(board(face, 0), "boardType").enabled)
        ignoreWarning(/DectControl\.qml.*TypeError/)
        mouseClick(part(face, 0, 0, "keyP"))
        ignoreWarning(/DectControl\.qml.*TypeError/)
        mousePress(part(face, 0, 0, "key0"))
        mouseRelease(part(face, 0, 0, "key0"))
        ignoreWarning(/CommonBoard\.qml.*TypeError/)
        mouseClick(findChild(board(face, 0), "reset"))
        compare(bridge.actions, [])
    }
}
