import QtQuick
import voder.gui

// A tab bar that drives a LazyStack: every change of the current index asks the stack to
// switch to that tab's page (after the page being left has resolved its unsaved changes).
HighlightedTabBar {
    id: lazyBar
    required property var stack

    function checkSetCurrentIndex(idx) {
        if (idx === currentIndex)
            return false
        const button = itemAt(idx)
        const loader = button ? button["loader"] : null
        if (!loader || !loader.isAvailable)
            return false
        currentIndex = idx
        return true
    }
    function setStackCurrentItem() {
        const loader = currentItem ? currentItem["loader"] : null
        if (!loader || !loader.isAvailable)
            return
        if (!stack || typeof stack.resolveUnsavedAndSetStackItem !== "function")
            return
        stack.resolveUnsavedAndSetStackItem(loader)
    }

    onCurrentIndexChanged: setStackCurrentItem()
}
