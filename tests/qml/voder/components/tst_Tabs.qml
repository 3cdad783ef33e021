import QtQuick
import QtQuick.Layouts
import QtTest
import voder.gui as Common
import "../../fakes"

// Tabs over a lazy stack: an unavailable tab has no button and cannot be made current; the page
// being left resolves its unsaved changes before the stack switches; missing pieces are no-ops;
// pages wait for their first showing only in the developer's lazy mode.
TestCase {
    id: testCase
    name: "Tabs"
    width: 600
    height: 400
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }

    // Three tabs (the third unavailable until `thirdAvailable`) over a stack that starts on a
    // placeholder. Each page counts its creation and, while `modified`, keeps the resolver's
    // callback until the test answers it.
    Component {
        id: fixture
        Item {
            id: screen
            width: 600
            height: 400
            property bool thirdAvailable: false
            property int created: 0
            property alias bar: bar
            property alias stack: stack
            property alias placeholder: placeholder
            property alias one: one
            property alias two: two
            property alias three: three

            Component {
                id: page
                Item {
                    property bool modified: false
                    property var pending: null
                    property int resolverCalls: 0
                    function resolveUnsavedChangesAndThen(then_cb) {
                        ++resolverCalls
                        if (modified)
                            pending = then_cb
                        else
                            then_cb()
                    }
                    Component.onCompleted: ++screen.created
                }
            }
            Common.LazyTabBar {
                id: bar
                width: parent.width
                stack: stack
                Common.LazyTabButton { objectName: "tabOne"; text: "One"; loader: one }
                Common.LazyTabButton { objectName: "tabTwo"; text: "Two"; loader: two }
                Common.LazyTabButton { objectName: "tabThree"; text: "Three"; loader: three }
            }
            Common.LazyStack {
                id: stack
                y: bar.height
                width: parent.width
                height: parent.height - bar.height
                currentItem: placeholder
                Item { id: placeholder }
                Common.LazyLoader { id: one; lazyComponent: page; isAvailable: true; isCurrent: StackLayout.isCurrentItem }
                Common.LazyLoader { id: two; lazyComponent: page; isAvailable: true; isCurrent: StackLayout.isCurrentItem }
                Common.LazyLoader {
                    id: three
                    lazyComponent: page
                    isAvailable: screen.thirdAvailable
                    isCurrent: StackLayout.isCurrentItem
                }
            }
        }
    }

    function cleanup() {
        appWindow.generalSettings.lazyLoadTabs = false
        _context.set("_debug", false)
    }

    // The screen on tab One (its page shown).
    function makeScreen() {
        const screen = createTemporaryObject(fixture, testCase)
        verify(screen)
        screen.bar.setStackCurrentItem()
        compare(screen.stack.currentItem, screen.one)
        return screen
    }

    function test_unavailableTabHasNoButtonAndCannotBeCurrent() {
        const screen = makeScreen()
        const third = findChild(screen.bar, "tabThree")
        verify(!third.visible)
        compare(third.width, 0)
        verify(!screen.three.loaded, "a page never available is never created")
        verify(!screen.bar.checkSetCurrentIndex(2))
        compare(screen.bar.currentIndex, 0)
        verify(!screen.bar.checkSetCurrentIndex(7), "no button there")
        compare(screen.stack.currentItem, screen.one)
        // Available: button and page appear; unavailable again: the page stays, the button goes.
        screen.thirdAvailable = true
        verify(third.visible && third.width > 0)
        verify(screen.three.loaded)
        verify(screen.bar.checkSetCurrentIndex(2))
        compare(screen.stack.currentItem, screen.three)
        screen.bar.currentIndex = 0
        screen.thirdAvailable = false
        compare(third.width, 0)
        verify(screen.three.loaded)
        verify(!screen.bar.checkSetCurrentIndex(2))
    }

    function test_currentIndexAgainRunsNoResolver() {
        const screen = makeScreen()
        verify(!screen.bar.checkSetCurrentIndex(0))
        compare(screen.one.item.resolverCalls, 0)
    }

    // Clicking another tab selects it at once; the stack follows only when the page being left
    // calls back, whatever its answer.
    function test_resolverRunsBeforeTheSwitch() {
        const screen = makeScreen()
        screen.one.item.modified = true
        mouseClick(findChild(screen.bar, "tabTwo"))
        compare(screen.bar.currentIndex, 1)
        compare(screen.one.item.resolverCalls, 1)
        compare(screen.stack.currentItem, screen.one, "the old page until the question is answered")
        screen.one.item.pending()
        compare(screen.stack.currentItem, screen.two)
        compare(screen.stack.currentIndex, 2)
        verify(screen.two.focus)
    }

    function test_nullResolverSwitchesAtOnce() {
        const screen = makeScreen()
        screen.one.item.modified = true
        screen.stack.unsavedChangesResolver = null
        verify(screen.bar.checkSetCurrentIndex(1))
        compare(screen.stack.currentItem, screen.two)
        compare(screen.one.item.resolverCalls, 0)
    }

    Component {
        id: loneBar
        Common.LazyTabBar {
            stack: null
            Common.LazyTabButton { text: "no stack"; loader: lonePage }
            Common.LazyTabButton { text: "no loader"; loader: null }
            Common.LazyLoader {
                id: lonePage
                isAvailable: true
                lazyComponent: Component { Item {} }
            }
        }
    }

    // A bar without stack, a button without loader, a null item: nothing happens, nothing throws.
    function test_missingPiecesAreNoOps() {
        const bar = createTemporaryObject(loneBar, testCase)
        verify(bar)
        bar.currentIndex = 1
        bar.setStackCurrentItem()
        verify(!bar.checkSetCurrentIndex(1))
        const screen = makeScreen()
        screen.stack.setStackItem(null)
        compare(screen.stack.currentItem, screen.one)
    }

    // Reordering the stack's children keeps each tab on its own page.
    function test_stackIsDrivenByItem() {
        const screen = makeScreen()
        screen.two.parent = null
        screen.two.parent = screen.stack  // now the last child
        verify(screen.bar.checkSetCurrentIndex(1))
        compare(screen.stack.currentItem, screen.two)
        compare(screen.stack.currentIndex, screen.two.StackLayout.index)
        compare(screen.stack.children[screen.stack.currentIndex], screen.two)
    }

    // Lazy mode needs both the developer flag and the setting; otherwise every available page
    // exists from the start.
    function test_lazyModeOnlyWithDebug_data() {
        return [
            { tag: "setting off, release", debug: false, setting: false, lazy: false },
            { tag: "setting on, release", debug: false, setting: true, lazy: false },
            { tag: "setting off, debug", debug: true, setting: false, lazy: false },
            { tag: "setting on, debug", debug: true, setting: true, lazy: true },
        ]
    }

    function test_lazyModeOnlyWithDebug(data) {
        _context.set("_debug", data.debug)
        appWindow.generalSettings.lazyLoadTabs = data.setting
        const screen = createTemporaryObject(fixture, testCase)
        compare(screen.created, data.lazy ? 0 : 2, "pages made before any is shown")
        screen.bar.setStackCurrentItem()
        compare(screen.created, data.lazy ? 1 : 2)
        const first = screen.one.item
        verify(first)
        verify(screen.bar.checkSetCurrentIndex(1))
        verify(screen.two.loaded)
        verify(screen.bar.checkSetCurrentIndex(0))
        compare(screen.one.item, first, "the page survives leaving it")
        compare(screen.created, 2)
    }
}
