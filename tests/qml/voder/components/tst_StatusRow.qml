import QtQuick
import QtTest
import voder.gui as Common

// The status row's ten places fed with the values of a row's roles: each place's icon per value
// (white and black), unknown values leaving the place empty, and the shared label taken and
// released only by the cell that holds it.
TestCase {
    id: testCase
    name: "StatusRow"
    width: 400
    height: 200
    visible: true
    when: windowShown

    Component {
        id: rowComponent
        Common.StatusRow { isWhite: false; row: 0; column: 0; rowHeight: 20 }
    }
    FakeDataManager { id: dataManager }
    Component { id: partnerComponent; QtObject { property bool valid: true; function getTitleOrId() { return "<b>Base 2</b>" } } }
    Component { id: redComponent; Common.LoopAndToneRedImage { testMode: 0 } }
    QtObject {
        id: treeView
        property int tooltipLastHoveredRow: -1
        property int tooltipLastHoveredCol: -1
    }
    QtObject {
        id: label
        property string text: ""
        property bool visible: false
        property var hoverHandler: null
    }

    function icons(row) {
        const result = []
        for (let i = 0; i < 10; ++i)
            result.push(String(row.children[i].source))
        return result
    }
    function only(position, icon) {
        const result = ["", "", "", "", "", "", "", "", "", ""]
        if (Array.isArray(position)) {
            for (let i = 0; i < position.length; ++i)
                result[position[i]] = icon[i]
        } else if (position >= 0) {
            result[position] = icon
        }
        return result
    }

    function test_defaults_are_an_empty_strip() {
        const row = createTemporaryObject(rowComponent, testCase)
        compare(row.implicitWidth, 200)
        compare(row.implicitHeight, 20)
        compare(icons(row), only(-1))
        for (let i = 0; i < 10; ++i)
            compare(row.children[i].x, 20 * i)
    }

    function test_place_per_value_data() {
        const I = Common.Icons
        return [
            { tag: "work error", props: { workError: true }, at: 0, white: I.warningWhite, black: I.warningBlack },
            { tag: "pfl listen", props: { pflType: 1 }, at: 1, white: I.pflListeningWhite, black: I.pflListeningBlack },
            { tag: "pfl server listen", props: { pflType: 4 }, at: 1, white: I.pflListeningWhite, black: I.pflListeningBlack },
            { tag: "pfl dialog", props: { pflType: 2 }, at: 1, white: I.pflDialogueWhite, black: I.pflDialogueBlack },
            { tag: "pfl server speak", props: { pflType: 8 }, at: 1, white: I.pflSpeakingWhite, black: I.pflSpeakingBlack },
            { tag: "pfl server dialog", props: { pflType: 5 }, at: -1 },
            { tag: "pfl mix speak", props: { pflType: 9 }, at: -1 },
            { tag: "pfl unknown", props: { pflType: 77 }, at: -1 },
            { tag: "tone", props: { testMode: 1 }, at: 2, white: I.testModeToneWhite, black: I.testModeToneBlack },
            { tag: "loop and tone", props: { testMode: 3 }, at: [2, 3], white: [I.testModeToneWhite, I.testModeLoopWhite],
              black: [I.testModeToneBlack, I.testModeLoopBlack] },
            { tag: "loop and tone 2", props: { testMode: 6 }, at: [2, 3], white: [I.testModeTone2White, I.testModeLoopWhite],
              black: [I.testModeTone2Black, I.testModeLoopBlack] },
            { tag: "loop back", props: { testMode: 4 }, at: 3, white: I.testModeLoopBackWhite, black: I.testModeLoopBackBlack },
            { tag: "tone of the server", props: { testMode: 7 }, at: -1 },
            { tag: "test mode unknown", props: { testMode: -3 }, at: -1 },
            { tag: "controlled", props: { controlled: true }, at: 4, white: I.controlWhite, black: I.controlBlack },
            { tag: "dect on", props: { specificIcon: 1 }, at: 5, white: I.dectOnlineWhite, black: I.dectOnlineBlack },
            { tag: "sip conversation", props: { specificIcon: 7 }, at: 5, white: I.sipConversationWhite, black: I.sipConversationBlack },
            { tag: "specific unknown", props: { specificIcon: 8 }, at: -1 },
            { tag: "remote controlled", props: { remoteControlled: true }, at: 6, white: I.remoteControlledWhite,
              black: I.remoteControlledBlack },
            { tag: "speaker and mic off", props: { volumeOffState: 3 }, at: 7, white: I.speakerMicOffWhite, black: I.speakerMicOffBlack },
            { tag: "mic off", props: { volumeOffState: 2 }, at: 7, white: I.micOffWhite, black: I.micOffBlack },
            { tag: "headset", props: { useHeadset: true }, at: 8, white: I.headsetWhite, black: I.headsetBlack },
            { tag: "in automation", props: { inAutomation: true }, at: 9, white: I.automationWhite, black: I.automationBlack }
        ]
    }

    function test_place_per_value(data) {
        const row = createTemporaryObject(rowComponent, testCase, data.props)
        compare(icons(row), only(data.at, data.black))
        row.isWhite = true
        compare(icons(row), only(data.at, data.white))
        for (let i = 0; i < 10; ++i)
            compare(row.children[i].x, 20 * i)
    }

    function test_work_error_tooltip_is_plain_text() {
        const row = createTemporaryObject(rowComponent, testCase, { workError: true, workErrorDesc: "<b>Link down</b>" })
        const tipOf = () => findChild(row.children[0], "workErrorToolTip")
        verify(!tipOf() || !tipOf().visible)
        row.hovered = true
        tryVerify(() => tipOf() && tipOf().visible)
        compare(tipOf().contentItem.textFormat, Text.PlainText)
        compare(tipOf().contentItem.text, "<b>Link down</b>")
        row.workError = false
        tryVerify(() => !tipOf() || !tipOf().visible)
    }

    // The DECT partner's title is looked up by its identifier among the live entries; an unknown
    // identifier or an object gone invalid shows nothing.
    function test_dect_partner_tooltip_data() {
        return [
            { tag: "live partner", id: "DECT-2", valid: true, text: "<b>Base 2</b>", shown: true },
            { tag: "unknown identifier", id: "DECT-9", valid: true, text: "", shown: false },
            { tag: "invalid object", id: "DECT-2", valid: false, text: "", shown: false },
            { tag: "no partner", id: "", valid: true, text: "", shown: false }
        ]
    }

    function test_dect_partner_tooltip(data) {
        const partner = createTemporaryObject(partnerComponent, testCase, { valid: data.valid })
        dataManager.deviceHandles = { "DECT-2": 42 }
        dataManager.objects = { 42: partner }
        _context.set("_icom_data_manager", dataManager)
        label.text = ""
        label.visible = false
        treeView.tooltipLastHoveredRow = -1
        const row = createTemporaryObject(rowComponent, testCase, { specificIcon: 1, specificIconDectConnectedDeviceId: data.id,
                                                                     parentTreeView: treeView, tooltipLabel: label,
                                                                     rootItem: testCase })
        mouseMove(row.children[5], 10, 10)
        tryVerify(() => findChild(row.children[5], "dectHover").hovered)
        compare(label.visible, data.shown)
        compare(label.text, data.text)
        // The partner going away while shown: leaving still releases the label.
        partner.valid = false
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
        tryVerify(() => !findChild(row.children[5], "dectHover").hovered)
        verify(!label.visible)
    }

    function test_shared_label_belongs_to_its_last_owner() {
        const first = createTemporaryObject(rowComponent, testCase, { row: 1, parentTreeView: treeView, tooltipLabel: label,
                                                                       rootItem: testCase })
        const second = createTemporaryObject(rowComponent, testCase, { row: 2, y: 40, parentTreeView: treeView,
                                                                        tooltipLabel: label, rootItem: testCase,
                                                                        icomSelfUsedInAutomationSmNames: "Night mode" })
        // Hovering the automation place opens the label even with no names.
        mouseMove(first.children[9], 10, 10)
        tryCompare(label, "visible", true)
        compare(label.text, "")
        compare(treeView.tooltipLastHoveredRow, 1)
        compare(label.hoverHandler.rootX, Math.round(first.children[9].mapToItem(testCase, 10, 10).x))
        compare(label.hoverHandler.rootY, Math.round(first.mapToItem(testCase, 10, 10).y - 20))
        // Another cell takes it before the first one reports leaving: the late leave changes nothing.
        second.hoverProcess({ hovered: true }, "Night mode")
        first.hoverProcess({ hovered: false }, "")
        verify(label.visible)
        compare(label.text, "Night mode")
        second.hoverProcess({ hovered: false }, "")
        verify(!label.visible)
        verify(label.hoverHandler === null)
        // Without a host's label nothing is touched.
        const lone = createTemporaryObject(rowComponent, testCase, { icomSelfUsedInAutomationSmNames: "x" })
        lone.hoverProcess({ hovered: true }, "x")
        verify(!label.visible)
    }

    function test_red_test_mode_image_data() {
        const I = Common.Icons
        return [
            { tag: "off", mode: 0, icon: "" },
            { tag: "loop and tone", mode: 3, icon: I.testModeLoopAndToneRed },
            { tag: "loop back", mode: 4, icon: I.testModeLoopBackRed },
            { tag: "unknown", mode: 40, icon: "" }
        ]
    }

    function test_red_test_mode_image(data) {
        const image = createTemporaryObject(redComponent, testCase, { testMode: data.mode })
        compare(String(image.source), data.icon)
        if (data.icon === "")
            compare(image.implicitWidth, 0)
    }
}
