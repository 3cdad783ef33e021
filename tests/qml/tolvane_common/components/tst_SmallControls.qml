import QtQuick
import QtQuick.Controls
import QtTest
import tolvane_common.gui

// The sliders announce the end of an adjustment once, 1.5 s after the last change made under
// the pointer, and only while their bubble is enabled; the gain slider's zero mark sits where 0 dB
// lies on the strip, at the nearer end when the range leaves 0 out. The icon button is as wide as
// its icon, not the style's minimum button width.
TestCase {
    id: testCase
    name: "SmallControls"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component { id: slider; CommonSlider { x: 50; y: 50; width: 200; height: 40; from: 0; to: 100; stepSize: 1 } }
    Component { id: gainSlider; CommonGainSlider { x: 50; y: 50; padding: 0 } }
    Component { id: spy; SignalSpy {} }
    // The linter of Qt 6.4 does not resolve another file's inline components: it is off for their uses.
    // qmllint disable
    Component { id: iconButton; TolCommon.IconButton { icon.source: "qrc:/qt/qml/tolvane_common/gui/qml/resources/images/button_icons/12x12Reset.png"; icon.width: 12; icon.height: 12; padding: 2 } }
    // qmllint enable
    Component { id: plainButton; Button {} }
    // Started after the change under test: once it fires, any 1.5 s timer started before it has fired too.
    Component { id: later; Timer { interval: 1600 } }

    function spyOn(target, signalName) {
        return createTemporaryObject(spy, testCase, { target: target, signalName: signalName })
    }
    function expectNoFurtherSignal(signalSpy) {
        const before = signalSpy.count
        const marker = createTemporaryObject(later, testCase)
        const markerSpy = spyOn(marker, "triggered")
        marker.start()
        markerSpy.wait(5000)
        compare(signalSpy.count, before)
    }

    function test_zeroMark_data() {
        return [
            { tag: "horizontal -60..12", orientation: Qt.Horizontal, from: -60, to: 12, width: 120 },
            { tag: "horizontal -12..12", orientation: Qt.Horizontal, from: -12, to: 12, width: 72 },
            { tag: "horizontal from above 0", orientation: Qt.Horizontal, from: 5, to: 12, width: 0 },
            { tag: "horizontal to below 0", orientation: Qt.Horizontal, from: -60, to: -5, width: 144 },
            { tag: "vertical -60..12", orientation: Qt.Vertical, from: -60, to: 12, height: 22 },
            { tag: "vertical from above 0", orientation: Qt.Vertical, from: 5, to: 12, height: 144 },
            { tag: "vertical to below 0", orientation: Qt.Vertical, from: -60, to: -5, height: 0 },
        ]
    }

    function test_zeroMark(data) {
        const horizontal = data.orientation === Qt.Horizontal
        const control = createTemporaryObject(gainSlider, testCase, {
            orientation: data.orientation, from: data.from, to: data.to,
            width: horizontal ? 144 : 20, height: horizontal ? 20 : 144 })
        const mark = findChild(control, "zeroMark")
        if (horizontal) {
            compare(control.zeroWidth, data.width)
            compare(mark.x, data.width)
            compare(mark.y, -4)
            compare(mark.height, 12)
        } else {
            compare(control.zeroHeight, data.height)
            compare(mark.y, data.height)
            compare(mark.x, -4)
            compare(mark.width, 12)
        }
    }

    function test_horizontalHandleAtZeroOverMark() {
        const control = createTemporaryObject(gainSlider, testCase, { from: -60, to: 12, width: 144, height: 20, value: 0 })
        const handle = findChild(control, "handle")
        // The handle travels over width - 4: its middle at 0 dB is within a pixel of the mark.
        verify(Math.abs(handle.x + handle.width / 2 - control.zeroWidth) <= 2, handle.x)
    }

    function test_verticalStripCentredOnPadding() {
        const control = createTemporaryObject(slider, testCase, { orientation: Qt.Vertical, width: 40, height: 200, leftPadding: 20 })
        const strip = findChild(control, "strip")
        const handle = findChild(control, "handle")
        compare(strip.x, 18)
        compare(strip.width, 4)
        compare(handle.width, 12)
        compare(handle.x + handle.width / 2, strip.x + strip.width / 2)
    }

    function test_hoveredChangesGiveOneValueApplied() {
        const control = createTemporaryObject(slider, testCase)
        const applied = spyOn(control, "valueApplied")
        mouseMove(control, 100, 20)
        tryCompare(control, "hovered", true)
        for (let v = 10; v <= 50; v += 10) {
            control.value = v
            verify(control.visibleTooltip)
            compare(findChild(control, "valueText").text, String(v))
        }
        applied.wait(5000)
        compare(applied.count, 1)
        verify(!control.visibleTooltip)
        expectNoFurtherSignal(applied)
    }

    function test_wheelStepsOnGainSlider() {
        const control = createTemporaryObject(gainSlider, testCase, { from: -60, to: 12, width: 144, height: 20, value: 0 })
        const applied = spyOn(control, "valueApplied")
        mouseMove(control, 70, 10)
        tryCompare(control, "hovered", true)
        for (let i = 0; i < 3; ++i)
            mouseWheel(control, 70, 10, 0, 120)
        compare(control.value, 3)
        applied.wait(5000)
        compare(applied.count, 1)
    }

    function test_noBubbleWithoutTooltipOrPointer_data() {
        return [
            { tag: "tooltip off, pointer over", showTooltip: false, hover: true },
            { tag: "tooltip on, pointer elsewhere", showTooltip: true, hover: false },
        ]
    }

    function test_noBubbleWithoutTooltipOrPointer(data) {
        const control = createTemporaryObject(slider, testCase, { showTooltip: data.showTooltip })
        const applied = spyOn(control, "valueApplied")
        mouseMove(testCase, data.hover ? 100 : 390, data.hover ? 70 : 390)
        tryCompare(control, "hovered", data.hover)
        control.value = 40
        verify(!control.visibleTooltip)
        verify(!findChild(control, "valueBubble").visible)
        expectNoFurtherSignal(applied)
    }

    function test_iconButtonAsWideAsItsIcon() {
        const button = createTemporaryObject(iconButton, testCase)
        compare(button.display, AbstractButton.IconOnly)
        verify(button.implicitWidth < createTemporaryObject(plainButton, testCase).implicitWidth)
        compare(button.implicitWidth, button.contentItem.implicitWidth + 4)
    }
}
