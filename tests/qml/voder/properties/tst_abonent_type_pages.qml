import QtQuick
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi
import "../../fakes"
import "PageSearch.js" as Search

// The abonent-type block over fakes of every abonent kind: the page each device type gets, the
// SIP account with its checks, lists and test call, the DECT unit, the line board and its gain
// slider, the trunk link and the virtual mapping.
TestCase {
    id: testCase
    name: "AbonentTypePages"
    width: 800
    height: 1400
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }
    FakePropertiesContext { id: fakeContext }
    Component { id: abonentComponent; FakeKindAbonent {} }
    Component { id: deviceComponent; FakeKindDevice {} }
    Component {
        id: blockComponent
        AbonentSpecificProperties { width: 760 }
    }
    Component { id: plainFieldComponent; TolTextField {} }
    Component { id: areaComponent; DeviceAndAbonentPropertiesArea { width: 600 } }

    readonly property var type: ({ None: 0, KP404: 1, Desktop: 2, KP401: 3, KP403: 5, KP412: 10, SipProxy: 18, Trunk: 19, Virtual: 21,
                                   DECT: 22, KP407: 23 })
    readonly property var sipStatus: ({ None: 0, Disabled: 1, SipRegError: 2, Online: 3, Connecting: 4, Conversation: 5 })
    readonly property int boardAnalog: 2
    readonly property int boardMic: 6

    function initTestCase() { fakeContext.publish(_context) }
    function init() {
        _context.clearSettings()
        fakeContext.reset()
        appWindow.generalSettings.autoApplyChanges = false
        appWindow.unlinkTrunkRequests = []
    }

    function cleanup() { _context.setUiLanguage("en_US") }

    // The abonent's device is answered by the data manager for its entry handle.
    function makeBlock(deviceType, abonentValues, deviceValues) {
        const abonent = createTemporaryObject(abonentComponent, testCase,
                                              Object.assign({ deviceType: deviceType, isKp4xx: false, isKp412Like: false,
                                                              parentDeviceEntryPtr: 7 }, abonentValues || {}))
        if (deviceValues) {
            const objects = {}
            objects[7] = createTemporaryObject(deviceComponent, testCase,
                                               Object.assign({ deviceType: deviceType }, deviceValues))
            fakeContext.manager.objects = objects
        }
        const block = createTemporaryObject(blockComponent, testCase, { abonent: abonent })
        verify(block)
        return { abonent: abonent, block: block }
    }
    function currentPage(block) {
        const stack = Search.byName(block, "abonentSpecificStack")
        return stack.children[stack.currentIndex]
    }
    function item(block, name) {
        const found = Search.byName(currentPage(block), name)
        verify(found, name)
        return found
    }
    function typeInto(field, text) {
        field.forceActiveFocus()
        field.selectAll()
        keyClick(Qt.Key_Delete)
        for (const c of text)
            keyClick(c)
        keyClick(Qt.Key_Return)
    }
    function rowShown(block, label) {
        const found = Search.labelByText(currentPage(block), label)
        return !!found && found.visible
    }

    function test_pageByType_data() {
        return [
            { tag: "no device type", deviceType: type.None, page: "emptyPage" },
            { tag: "key panel", deviceType: type.KP412, page: "emptyPage" },
            { tag: "desktop client", deviceType: type.Desktop, page: "emptyPage" },
            { tag: "invalid SIP abonent", deviceType: type.SipProxy, values: { valid: false }, page: "emptyPage" },
            { tag: "SIP proxy", deviceType: type.SipProxy, page: "sipPage" },
            { tag: "DECT", deviceType: type.DECT, page: "dectPage" },
            { tag: "KP404", deviceType: type.KP404, page: "lineBoardPage" },
            { tag: "KP407", deviceType: type.KP407, page: "lineBoardPage" },
            { tag: "trunk", deviceType: type.Trunk, page: "trunkPage" },
            { tag: "virtual device", deviceType: type.Virtual, page: "virtualPage" }
        ]
    }
    function test_pageByType(data) {
        const made = makeBlock(data.deviceType, data.values)
        compare(currentPage(made.block).objectName, data.page)
        compare(made.block.empty, data.page === "emptyPage")
        compare(made.block.hasBottomFramePadding, data.page === "sipPage")
        if (data.page === "emptyPage") {
            compare(made.block.height, 0)
            compare(made.block.implicitWidth, 0)
        } else {
            verify(made.block.height > 0)
        }
    }

    // Validity is followed: a removed abonent empties the block, a new one fills it again.
    function test_pageFollowsTheAbonent() {
        const made = makeBlock(type.DECT)
        verify(!made.block.empty)
        made.abonent.valid = false
        compare(made.block.empty, true)
        compare(made.block.height, 0)
        made.block.abonent = createTemporaryObject(abonentComponent, testCase, { deviceType: type.Trunk })
        compare(currentPage(made.block).objectName, "trunkPage")
        made.block.abonent = null
        compare(made.block.empty, true)
    }

    // Inside the page the block sits in the folded type box; opened later, its grids still split
    // the width into two equal columns.
    function test_gridsOpenedLaterKeepEqualColumns_data() {
        return [
            { tag: "SIP", deviceType: type.SipProxy, label: "SIP Transport ID", editor: "transportBox" },
            { tag: "line board", deviceType: type.KP404, values: { isGatewayDevice: true, boardType: boardMic },
              label: "Gain adjusting mode", editor: "gainModeBox" },
            { tag: "key panel", deviceType: type.KP403, device: {},
              label: "PTT mode activation time, ms", editor: "pttTimeField" },
            { tag: "KP401", deviceType: type.KP401, device: {}, label: "Program mode amplifier, dB",
              editor: "programAmplifierField" }
        ]
    }
    function test_gridsOpenedLaterKeepEqualColumns(data) {
        const abonent = createTemporaryObject(abonentComponent, testCase,
                                              Object.assign({ deviceType: data.deviceType, isKp4xx: false,
                                                              isKp412Like: false }, data.values || {}))
        const device = data.device ? createTemporaryObject(deviceComponent, testCase,
                                                           Object.assign({ deviceType: data.deviceType }, data.device))
                                   : undefined
        const area = createTemporaryObject(areaComponent, testCase, device ? { abonent: abonent, device: device } : { abonent: abonent })
        verify(area.specificBox.visible)
        compare(area.specificBox.expanded, false)
        area.expandKp4xxSpecificProperties()
        const label = Search.labelByText(area.specificBox, data.label)
        const editor = Search.byName(area.specificBox, data.editor)
        tryVerify(() => editor.width > 0 && Math.abs(label.width - editor.width) < 1)
        verify(editor.x >= label.x + label.width)
    }

    function test_sipAccount() {
        const transports = [{ number: "t1", string: "udp 5060" }, { number: "t2", string: "tls 5061" }]
        const made = makeBlock(type.SipProxy, { sipStatus: sipStatus.Online }, { sipTransportInfo: transports })
        const transport = item(made.block, "transportBox")
        compare(transport.displayText, "Required field")
        made.abonent.transportKey = "t2"
        compare(transport.displayText, "tls 5061")
        compare(item(made.block, "sipStatusLabel").text, TolCommonUi.EnumConvert.sipStatusToStr(sipStatus.Online))
        compare(item(made.block, "userNameField").placeholderText, "Required field")
        compare(item(made.block, "domainField").placeholderText, "Required field")

        // The password is written like any edit and never shown.
        const password = item(made.block, "passwordField")
        compare(password.echoMode, TextInput.Password)
        typeInto(password, "s3cret")
        compare(made.abonent.password, "s3cret")
        verify(password.displayText.indexOf("s3cret") < 0)

        // Copy and cut take nothing out of it: the clipboard keeps what it held.
        const other = createTemporaryObject(plainFieldComponent, testCase, { text: "marker" })
        other.selectAll()
        other.copy()
        password.selectAll()
        password.copy()
        password.cut()
        other.clear()
        other.paste()
        compare(other.text, "marker")
    }

    // The check runs on every change of the text, also the object's own; its text shows in red
    // under the field, the border turns red, and the text is written all the same.
    function test_sipChecks_data() {
        return [
            { tag: "domain with a blank", field: "domain", text: "pbx one", error: "No space allowed" },
            { tag: "domain that matches", field: "domain", text: "pbx.example.org", error: "" },
            { tag: "malformed domain", field: "domain", text: "pbx/one", error: "URI incorrect" },
            { tag: "malformed login", field: "login", text: "a@b", error: "URI incorrect" },
            { tag: "user name with a blank", field: "userName", text: "al ice", error: "No space allowed" },
            { tag: "user name that matches", field: "userName", text: "alice", error: "" }
        ]
    }
    function test_sipChecks(data) {
        const made = makeBlock(type.SipProxy)
        const field = item(made.block, data.field + "Field")
        const error = item(made.block, data.field + "Error")
        typeInto(field, data.text)
        compare(made.abonent[data.field], data.text)
        compare(error.text, data.error)
        compare(error.visible, data.error !== "")
        compare(field.errorState, data.error !== "")
        if (data.error !== "")
            compare(String(error.color), String(Style.redText))

        // Emptied, the field shows only its placeholder and asks no check.
        const asked = made.abonent.checks.length
        typeInto(field, "")
        compare(error.visible, false)
        compare(field.errorState, false)
        compare(made.abonent.checks.length, asked)

        // A value the object takes from the server is checked too.
        made.abonent[data.field] = data.text
        compare(error.text, data.error)
    }

    // With "Auto apply changes" on the text is written when editing ends, and the check runs after it.
    function test_sipCheckAfterTheDeferredWrite() {
        appWindow.generalSettings.autoApplyChanges = true
        const made = makeBlock(type.SipProxy)
        typeInto(item(made.block, "domainField"), "pbx one")
        compare(made.abonent.domain, "pbx one")
        compare(made.abonent.checks[made.abonent.checks.length - 1], ["domain", "pbx one"])
        compare(item(made.block, "domainError").text, "No space allowed")
    }

    function test_sipLists_data() {
        return [
            { tag: "proxies", box: "proxiesBox", list: "proxiesList", object: "sipProxiesObj", title: "Proxy address",
              accepted: "sip:pbx.example.org;x y", refused: "" },
            { tag: "assistant numbers", box: "assistantNumbersBox", list: "assistantNumbersList", object: "sipNumbersObj",
              title: "Number", accepted: "+49*12#", refused: "12a" },
            { tag: "assistant abonent ids", box: "assistantIdsBox", list: "assistantIdsList", object: "assistAbonentIdsObj",
              title: "ID", accepted: "SIP_1", refused: "SIP 1" }
        ]
    }
    function test_sipLists(data) {
        const made = makeBlock(type.SipProxy)
        const box = item(made.block, data.box)
        compare(box.borderType, 2)
        const list = Search.byName(box, data.list)
        compare(list.sipObject, made.abonent[data.object])
        compare(list.itemTitle, data.title)
        const validator = list.textValidator
        if (data.refused === "") {
            compare(validator, null)
        } else {
            verify(validator.regularExpression.test(data.accepted))
            verify(!validator.regularExpression.test(data.refused))
        }
    }

    // "Call" and "Hang up" follow the status the server reports; the number goes as typed.
    function test_dialing_data() {
        return [
            { tag: "online", status: sipStatus.Online, call: true, hangUp: false },
            { tag: "connecting", status: sipStatus.Connecting, call: true, hangUp: false },
            { tag: "conversation", status: sipStatus.Conversation, call: false, hangUp: true },
            { tag: "registration error", status: sipStatus.SipRegError, call: false, hangUp: false }
        ]
    }
    function test_dialing(data) {
        const made = makeBlock(type.SipProxy, { hasConnections: true, sipStatus: data.status, id: "SIP-1.01" })
        const box = item(made.block, "dialingBox")
        verify(box.visible)
        box.expanded = true
        const call = item(made.block, "callButton")
        const hangUp = item(made.block, "hangUpButton")
        compare(call.enabled, data.call)
        compare(hangUp.enabled, data.hangUp)
        typeInto(item(made.block, "phoneNumberField"), "+49#12a*")
        compare(item(made.block, "phoneNumberField").text, "+49#12*")
        if (data.call) {
            mouseClick(call)
            compare(fakeContext.manager.calls, [["call", "SIP-1.01", "+49#12*"]])
        }
        if (data.hangUp) {
            mouseClick(hangUp)
            compare(fakeContext.manager.calls, [["hangUp", "SIP-1.01"]])
        }
        if (!data.call && !data.hangUp) {
            mouseClick(call)
            mouseClick(hangUp)
            compare(fakeContext.manager.calls, [])
        }
    }

    function test_noDialingWithoutConnections() {
        const made = makeBlock(type.SipProxy, { sipStatus: sipStatus.Online })
        compare(item(made.block, "dialingBox").visible, false)
    }

    function test_dectUnit() {
        const made = makeBlock(type.DECT, { dectUnitId: "unit-4", connectedDeviceId: "KP412-01",
                                            connectedDeviceChannelId: "KP412-01.02", dectAbonentType: 1, dectUnitType: 2,
                                            connectionState: 1 })
        compare(item(made.block, "dectUnitIdLabel").text, "unit-4")
        compare(item(made.block, "connectedDeviceIdLabel").text, "KP412-01")
        compare(item(made.block, "connectedChannelIdLabel").text, "KP412-01.02")
        compare(item(made.block, "dectAbonentTypeLabel").text, TolCommonUi.EnumConvert.dectAbonentTypeToStr(1))
        compare(item(made.block, "dectUnitTypeLabel").text, TolCommonUi.EnumConvert.dectCtrlTypeToStr(2))
        compare(item(made.block, "dectConnectionLabel").text, TolCommonUi.EnumConvert.deviceConnectionStateToStr(1))
        const isolated = item(made.block, "isolatedChannelCheckBox")
        mouseClick(isolated)
        compare(made.abonent.isolatedChannelModeEnabled, true)
    }

    function test_lineBoardRows_data() {
        return [
            { tag: "analog board", values: { isGatewayDevice: true, boardType: boardAnalog }, board: true, mic: false },
            { tag: "MIC board", values: { isGatewayDevice: true, boardType: boardMic }, board: true, mic: true },
            { tag: "not a gateway abonent", values: { isGatewayDevice: false, boardType: boardMic }, board: false, mic: false }
        ]
    }
    function test_lineBoardRows(data) {
        const made = makeBlock(type.KP404, data.values)
        compare(item(made.block, "boardTypeLabel").text,
                data.board ? TolCommonUi.EnumConvert.kp404BoardTypeToStr(data.values.boardType) : "")
        verify(rowShown(made.block, "Board type"))
        for (const label of ["Gain dB", "Gain adjusting mode", "+48V Phantom power"])
            compare(rowShown(made.block, label), data.mic, label)
        const slider = item(made.block, "gainSlider")
        compare(slider.visible && slider.enabled, data.mic)
    }

    // The handle reads 5.6 at the lowest step and the value with ".6" elsewhere; moving the slider
    // writes whole steps, and the object's value moves the slider.
    function test_gainSlider() {
        const made = makeBlock(type.KP404, { isGatewayDevice: true, boardType: boardMic, gain: 30 })
        const slider = item(made.block, "gainSlider")
        const label = Search.byName(slider, "sliderHandleText")
        compare(slider.value, 30)
        compare(label.text, "30.6")
        compare(made.abonent.modified, false)
        made.abonent.gain = 12
        compare(slider.value, 12)
        compare(label.text, "5.6")
        slider.value = 68
        compare(made.abonent.gain, 68)
        compare(label.text, "68.6")
        slider.value = 40.4
        compare(made.abonent.gain, 40)
        compare(label.text, "40.6")
    }

    function test_trunkLink_data() {
        return [
            { tag: "master with a link", linked: "TR-2.01", role: 0, unlink: true },
            { tag: "partner with a link", linked: "TR-1.01", role: 1, unlink: false },
            { tag: "master without a link", linked: "", role: 0, unlink: false }
        ]
    }
    function test_trunkLink(data) {
        const made = makeBlock(type.Trunk, { linkedAbonentId: data.linked }, { trunkRole: data.role })
        compare(item(made.block, "linkedAbonentLabel").text, data.linked)
        const unlink = item(made.block, "unlinkButton")
        compare(unlink.visible, data.unlink)
        if (data.unlink) {
            mouseClick(unlink)
            compare(appWindow.unlinkTrunkRequests, [made.abonent])
        }
    }

    function test_virtualMapping() {
        const made = makeBlock(type.Virtual, { mappedAboId: "V-1.02",
                                               otherAboIdForMapping: [{ string: "Studio", abo_id: "V-1.01" },
                                                                      { string: "V-1.02", abo_id: "V-1.02" }] })
        const box = item(made.block, "mappedAbonentBox")
        compare(box.count, 2)
        compare(box.currentIndex, 1)
        compare(box.displayText, "V-1.02")
        box.activated(0)
        compare(made.abonent.mappedAboId, "V-1.01")
        mouseClick(item(made.block, "clearMappingButton"))
        compare(made.abonent.calls, ["deleteMappedAboId"])
        compare(made.abonent.mappedAboId, "")
        compare(box.currentIndex, -1)
    }

    // The pages over the real objects of the fixture's devices and their first abonents: each
    // binds without a warning, and the SIP page's edits and checks reach the SIP object.
    function test_realObjects_data() {
        return [
            { tag: "SIP-1", page: "sipPage" }, { tag: "DECT-1", page: "dectPage" },
            { tag: "KP404-2", page: "lineBoardPage" }, { tag: "TRUNK-1X", page: "trunkPage" },
            { tag: "VIRT-1", page: "virtualPage" }, { tag: "KP408-7", page: "emptyPage" }
        ]
    }
    function test_realObjects(data) {
        failOnWarning(/.*/)
        _canned_objects.makeDevice(data.tag)
        const abonent = _canned_objects.abonent
        const objects = {}
        objects[abonent.parentDeviceEntryPtr] = _canned_objects.device
        fakeContext.manager.objects = objects
        const block = createTemporaryObject(blockComponent, testCase, { abonent: abonent })
        compare(currentPage(block).objectName, data.page)
        if (data.page !== "sipPage")
            return
        typeInto(item(block, "domainField"), "pbx one")
        compare(abonent.domain, "pbx one")
        compare(item(block, "domainError").text, "No space allowed")
        typeInto(item(block, "domainField"), "pbx.example.org")
        compare(item(block, "domainError").text, "")
        typeInto(item(block, "passwordField"), "s3cret")
        verify(abonent.passwordSet)
        verify(abonent.modified)
        compare(abonent.password, "")
        compare(Search.byName(item(block, "assistantNumbersBox"), "assistantNumbersList").sipObject, abonent.sipNumbersObj)
    }

    // A check's message shown before a language switch is worded again in the new language, both
    // ways, with the text left as typed.
    function test_language_switch_rewords_the_sip_checks_data() {
        return [
            { tag: "domain with a blank", field: "domain", text: "pbx one", english: "No space allowed",
              russian: "Пробелы запрещены" },
            { tag: "malformed login", field: "login", text: "a@b", english: "URI incorrect", russian: "Некорректный URI" },
            { tag: "user name with a blank", field: "userName", text: "al ice", english: "No space allowed",
              russian: "Пробелы запрещены" }
        ]
    }
    function test_language_switch_rewords_the_sip_checks(data) {
        const made = makeBlock(type.SipProxy)
        typeInto(item(made.block, data.field + "Field"), data.text)
        const error = item(made.block, data.field + "Error")
        compare(error.text, data.english)
        compare(_context.setUiLanguage("ru_RU"), [])
        compare(error.text, data.russian)
        _context.setUiLanguage("en_US")
        compare(error.text, data.english)
        compare(made.abonent[data.field], data.text)
    }

    // The action on a busy abonent is named in the interface language, both ways.
    function test_language_switch_renames_the_busy_action() {
        const made = makeBlock(type.SipProxy, { callActionOnBusy: 0 }, { sipTransportInfo: [] })
        const box = item(made.block, "callActionBox")
        compare(box.displayText, "Join")
        compare(_context.setUiLanguage("ru_RU"), [])
        compare(box.displayText, "Присоединить")
        compare(box.currentValue, 0)
        _context.setUiLanguage("en_US")
        compare(box.displayText, "Join")
    }
}
