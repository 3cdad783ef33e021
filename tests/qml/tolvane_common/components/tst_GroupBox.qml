import QtQuick
import QtTest
import tolvane_common.gui

// The group box folds under its header, taking no height for its content while folded; a box
// that is always open shows no fold icon and ignores taps. Titles with markup show as typed.
TestCase {
    id: testCase
    name: "GroupBox"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component {
        id: box
        TolCommonGroupBox {
            width: 300
            title: "Audio <b>in</b>"
            Rectangle { objectName: "content"; implicitWidth: 200; implicitHeight: 120 }
        }
    }
    Component {
        id: frame
        TolCommonInternalFrame { Item { implicitWidth: 10; implicitHeight: 10 } }
    }

    function test_folding_data() {
        return [
            { tag: "folded", expanded: false, always: false, open: false },
            { tag: "expanded", expanded: true, always: false, open: true },
            { tag: "always expanded", expanded: false, always: true, open: true },
        ]
    }

    function test_folding(data) {
        const groupBox = createTemporaryObject(box, testCase, { expanded: data.expanded, alwaysExpanded: data.always })
        const header = findChild(groupBox, "groupHeader")
        const content = findChild(groupBox, "content")
        if (data.open) {
            verify(content.visible)
            compare(groupBox.height, groupBox.topPadding + 120 + groupBox.bottomPadding)
        } else {
            verify(!content.visible)
            compare(groupBox.height, groupBox.topPadding, "only the header's height")
        }
        verify(groupBox.topPadding >= header.height, "the header stays above the content")
        mouseClick(header)
        compare(groupBox.expanded, !data.expanded)
        compare(content.visible, !data.expanded || data.always)
    }

    function test_titleShownLiterally() {
        const groupBox = createTemporaryObject(box, testCase)
        const label = findChild(groupBox, "groupTitle")
        compare(label.textFormat, Text.PlainText)
        compare(label.text, "Audio <b>in</b>")
    }

    function test_internalFramePadsEightTopAndBottom() {
        const block = createTemporaryObject(frame, testCase)
        compare(block.topPadding, 8)
        compare(block.bottomPadding, 8)
        compare(block.leftPadding, 0)
        compare(block.height, 26)
    }
}
