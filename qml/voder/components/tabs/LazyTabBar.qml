import QtQuick
import voder.gui

// A tab bar that drives a LazyStack: every change of the current index asks the stack to
// switch to that tab's page (after the page being left has resolved its unsaved changes).
HighlightedTabBar {
    id: lazyBar
    required property var stack

    // The loader of a LazyTabButton; null for any other item or none.
    function _loaderOf(button) { return button && button.loader !== undefined ? button.loader : null }
    function checkSetCurrentIndex(idx) {
        if (idx === currentIndex)
            return false
        const loader = _loaderOf(itemAt(idx))
        if (!loader || !loader.isAvailable)
            return false
        currentIndex = idx
        return true
    }
    function setStackCurrentItem() {
        const loader = _loaderOf(currentItem)
        if (!loader || !loader.isAvailable)
            return
        if (!stack || typeof stack.resolveUnsavedAndSetStackItem !== "function")
            return
        stack.resolveUnsavedAndSetStackItem(loader)
    }

    onCurrentIndexChanged: setStackCurrentItem()
}
