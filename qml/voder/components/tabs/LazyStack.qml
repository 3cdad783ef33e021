import QtQuick
import QtQuick.Layouts

// A stack driven by item, not by index; before every switch it lets the page being left
// resolve its unsaved changes.
StackLayout {
    id: lazyStack
    property Item currentItem: null
    property var unsavedChangesResolver: function(then_cb) {
        const page = lazyStack.currentItem && lazyStack.currentItem.item !== undefined ? lazyStack.currentItem.item : null
        if (page && typeof page.resolveUnsavedChangesAndThen === "function")
            page.resolveUnsavedChangesAndThen(then_cb)
        else
            then_cb()
    }

    function resolveUnsavedAndSetStackItem(item) {
        const resolve = unsavedChangesResolver
        if (resolve)
            resolve(function() { lazyStack.setStackItem(item) })
        else
            setStackItem(item)
    }
    function setStackItem(item) {
        if (!item)
            return
        currentItem = item
        item.focus = true
    }

    currentIndex: currentItem ? currentItem.StackLayout.index : -1
}
