import QtQuick
import QtTest
import voder.gui
import "../../fakes"

// The real connection and connection-end objects under the properties area, over the recording
// editor: a page left untouched sends nothing, and Apply sends one change carrying only the
// field the user changed.
TestCase {
    id: testCase
    name: "PropertiesChanges"
    when: windowShown
    width: 600
    height: 800
    visible: true

    FakeAppWindow { id: appWindow }
    Component { id: areaMaker; PropertiesArea { width: 500; height: 760 } }

    function init() { _canned_objects.make() }
    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }
    function sentSince(count) { return _canned_objects.changes().slice(count) }

    function test_onlyTheChangedFieldIsSent() {
        const member = _canned_objects.member
        const area = createTemporaryObject(areaMaker, testCase)
        area.objectSelection.selectedObjects = [member]
        compare(area.currentPage, "connectionAndChannel")
        const page = child(area, "connectionAndChannelPage")
        page.connectionBox.expanded = true
        page.channelBox.expanded = true
        const before = _canned_objects.changes().length
        // Both boxes laid out, one under the other.
        tryVerify(() => page.channelBox.y >= page.connectionBox.height && page.connectionBox.height > 200)

        // Opened, shown and left alone: nothing to apply and nothing sent.
        compare(area.modifiedByUser, false)
        verify(!area.applyButton.enabled)
        area.applyChanges()
        compare(sentSince(before).map(change => change.name + " " + change.json), [])

        const blocked = child(page, "blockedBox")
        const wasBlocked = blocked.checked
        mouseClick(blocked)
        compare(area.objectSelection.icomConnection.blocked, !wasBlocked)
        verify(area.modifiedByUser)
        tryVerify(() => area.scrollView.y >= area.headerRow.height)
        mouseClick(area.applyButton)
        const sent = sentSince(before)
        compare(sent.length, 1)
        const body = JSON.parse(sent[0].json)
        const fields = (Array.isArray(body) ? body[0] : body)
        verify(JSON.stringify(fields).indexOf("Blocked") >= 0, sent[0].json)
        verify(JSON.stringify(fields).indexOf("Name") < 0, sent[0].json)
        verify(JSON.stringify(fields).indexOf("InGain") < 0, sent[0].json)
    }
}
