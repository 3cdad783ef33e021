import QtQuick
import QtTest
import voder.gui as Common
import tolvane_common.gui as TolCommonUi

// The level icon per value and size set, the RTP bulb's colour per stream state, and which bulbs a
// row shows per its stream info and kind, fed with the roles a table row carries.
TestCase {
    id: testCase
    name: "Indicators"
    width: 400
    height: 200
    visible: true
    when: windowShown

    readonly property string folder: "qrc:/qt/qml/voder/gui/qml/resources/images/vu_indicators/"

    Component { id: vuComponent; Common.VuIndicator { width: 40; height: 30 } }
    Component { id: bulbComponent; Common.RtpStateBulb { toolText: "Client"; labelParent: testCase } }
    Component { id: validationComponent; Common.ValidationBulb {} }
    Component { id: rtpComponent; Common.RtpStateRow { labelParent: testCase; tv_model: null } }

    function test_vu_icon_data() {
        return [
            { tag: "default", props: {}, file: "ListeningTalkingIdle32" },
            { tag: "dialogue out, 20", props: { vuType: 1, imageSizePathPart: "20" }, file: "DialogueOutSignal20" },
            { tag: "mono in idle, 20", props: { vuType: 10, imageSizePathPart: "20" }, file: "20MonoInIdle" },
            { tag: "stereo io both", props: { vuType: 27 }, file: "32StereoIOInSignalOutSignal" },
            { tag: "none", props: { vuType: 0 }, file: "" },
            { tag: "muted", props: { vuType: 7 }, file: "" },
            { tag: "mono in no signal", props: { vuType: 11 }, file: "" },
            { tag: "FB listening", props: { vuType: 28 }, file: "" },
            { tag: "out of range", props: { vuType: 99 }, file: "" },
            { tag: "a text", props: { vuType: "5" }, file: "" }
        ]
    }

    function test_vu_icon(data) {
        const vu = createTemporaryObject(vuComponent, testCase, data.props)
        compare(String(vu.source), data.file === "" ? "" : folder + data.file)
        if (data.file !== "")
            tryCompare(vu, "status", Image.Ready)
        // Without an image the item keeps the size its host gives it.
        compare(vu.width, 40)
        compare(vu.height, 30)
    }

    function test_vu_dark_icons() {
        // The theme switch's way: the choice to the scheme object, its answer into the Style.
        TolCommonUi.ColorScheme.requested = TolCommonUi.ColorScheme.Dark
        Common.Style.colorScheme = TolCommonUi.ColorScheme.Dark
        try {
            verify(!Common.Style.light)
            const vu = createTemporaryObject(vuComponent, testCase, { vuType: 2, imageSizePathPart: "20" })
            compare(String(vu.source), folder + "DialogueInSignal20_dark")
            tryCompare(vu, "status", Image.Ready)
            vu.vuType = 27
            compare(String(vu.source), folder + "20StereoIOInSignalOutSignal_dark")
            tryCompare(vu, "status", Image.Ready)
        } finally {
            TolCommonUi.ColorScheme.requested = TolCommonUi.ColorScheme.Unknown
            Common.Style.colorScheme = TolCommonUi.ColorScheme.Light
        }
    }

    // On a selected row the idle icons are blue on the selection's blue: a pad of the base colour
    // goes behind them there, and only there, in both themes.
    Component {
        id: highlightedVuComponent
        Rectangle {
            property alias vu: vu
            width: 40
            height: 30
            color: Common.Style.palette.highlight
            Common.VuIndicator { id: vu; anchors.fill: parent; vuType: 13 }
        }
    }
    function test_vu_on_a_selected_row_data() {
        return [{ tag: "light", dark: false }, { tag: "dark", dark: true }]
    }
    function test_vu_on_a_selected_row(data) {
        TolCommonUi.ColorScheme.requested = data.dark ? TolCommonUi.ColorScheme.Dark : TolCommonUi.ColorScheme.Light
        Common.Style.colorScheme = data.dark ? TolCommonUi.ColorScheme.Dark : TolCommonUi.ColorScheme.Light
        try {
            const host = createTemporaryObject(highlightedVuComponent, testCase)
            tryCompare(host.vu, "status", Image.Ready)
            // A corner of the painted square beside the triangle, where the icon is transparent.
            const x = (host.width - host.vu.paintedWidth) / 2 + 2
            const y = host.height - 3
            waitForRendering(host)
            verify(Qt.colorEqual(grabImage(host).pixel(x, y), Common.Style.palette.highlight), "no pad off a selection")
            host.vu.onHighlight = true
            waitForRendering(host)
            verify(Qt.colorEqual(grabImage(host).pixel(x, y), Common.Style.palette.base), "the pad on a selection")
            host.vu.vuType = 0
            verify(!findChild(host.vu, "vuHighlightPad").visible, "no pad without an icon")
        } finally {
            TolCommonUi.ColorScheme.requested = TolCommonUi.ColorScheme.Unknown
            Common.Style.colorScheme = TolCommonUi.ColorScheme.Light
        }
    }

    function test_bulb_colour_data() {
        return [
            { tag: "unknown", state: -1, colour: Common.Style.colorGroup.lampGrey },
            { tag: "none", state: 0, colour: Common.Style.colorGroup.lampRed },
            { tag: "ok", state: 1, colour: Common.Style.colorGroup.lampGreen },
            { tag: "error", state: 2, colour: Common.Style.colorGroup.lampYellow },
            { tag: "other", state: 5, colour: "transparent" }
        ]
    }

    function test_bulb_colour(data) {
        const bulb = createTemporaryObject(bulbComponent, testCase, { state: data.state })
        compare(bulb.color, Qt.color(data.colour))
        compare(bulb.border.width, 1)
    }

    function test_bulb_label_follows_pointer() {
        const bulb = createTemporaryObject(bulbComponent, testCase, { x: 100, y: 100 })
        const labelOf = () => findChild(testCase, "bulbLabel")
        verify(!labelOf() || !labelOf().visible)
        mouseMove(bulb, 8, 8)
        tryVerify(() => labelOf() && labelOf().visible)
        const label = labelOf()
        compare(label.mapToItem(testCase, 0, 0).x, 108)
        compare(label.mapToItem(testCase, 0, 0).y, 88)
        compare(label.text, "Client")
        mouseMove(testCase, 10, 10)
        tryVerify(() => !labelOf() || !labelOf().visible)
    }

    function test_rtp_row_data() {
        // type: 0 device, 1 abonent; info: 0 all, 1 client, 2 server, 3 none.
        return [
            { tag: "no model", model: null, visible: false },
            { tag: "device, all", model: { type: 0, deviceHasRtpStreamInfo: 0 }, visible: true, client: true, place: false, server: true, width: 35 },
            { tag: "device, server", model: { type: 0, deviceHasRtpStreamInfo: 2 }, visible: true, client: false, place: true, server: true, width: 35 },
            { tag: "device, client", model: { type: 0, deviceHasRtpStreamInfo: 1 }, visible: true, client: true, place: false, server: false, width: 16 },
            { tag: "device, none", model: { type: 0, deviceHasRtpStreamInfo: 3 }, visible: false },
            { tag: "abonent of a one-abonent device", model: { type: 1, deviceAlwaysOneAbonent: true, deviceHasRtpStreamInfo: 0 },
              visible: true, client: true, place: false, server: true, width: 35 },
            { tag: "abonent of a device with several", model: { type: 1, deviceAlwaysOneAbonent: false, deviceHasRtpStreamInfo: 0 },
              visible: false },
            { tag: "slot", model: { type: 2, deviceHasRtpStreamInfo: 0 }, visible: false }
        ]
    }

    function test_rtp_row(data) {
        let model = data.model
        if (model !== null)
            model = Object.assign({ deviceClientRtpStreamState: 1, deviceServerRtpStreamState: 2 }, model)
        const row = createTemporaryObject(rtpComponent, testCase, { tv_model: model })
        compare(row.visible, data.visible)
        if (!data.visible)
            return
        compare(findChild(row, "clientBulb").visible, data.client)
        compare(findChild(row, "clientPlace").visible, data.place)
        compare(findChild(row, "serverBulb").visible, data.server)
        compare(row.implicitWidth, data.width)
        compare(findChild(row, "clientBulb").state, 1)
        compare(findChild(row, "serverBulb").state, 2)
    }

    // The check's values: 0 passed, 1 doubtful, 2 failed, 3 none.
    function test_validation_bulb_data() {
        return [
            { tag: "none", state: 3, colour: "transparent", border: 0 },
            { tag: "ok", state: 0, colour: "lampGreen", border: 1 },
            { tag: "warning", state: 1, colour: "lampYellow", border: 1 },
            { tag: "error", state: 2, colour: "lampRed", border: 1 },
            { tag: "unknown", state: 42, colour: "transparent", border: 1 }
        ]
    }

    function test_validation_bulb(data) {
        const bulb = createTemporaryObject(validationComponent, testCase)
        compare(bulb.state, 3) // none
        bulb.state = data.state
        compare(bulb.color, data.colour === "transparent" ? Qt.color("transparent") : Common.Style.colorGroup[data.colour])
        compare(bulb.border.width, data.border)
    }
}
