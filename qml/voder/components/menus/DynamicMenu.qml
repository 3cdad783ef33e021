import QtQuick
import QtQuick.Controls
import voder.gui

// A menu whose entries the caller builds when it is about to open; with clearOnClose they are
// destroyed on closing, so the next opening starts empty. Positions count every entry of the menu.
ThemedMenu {
    id: dynamicMenu
    property bool clearOnClose: false
    property var menuItems: []

    function insertItems(items, idx) {
        let position = idx
        for (let i = 0; i < items.length; ++i) {
            const record = items[i]
            if (!record || !record.object)
                continue
            if (record.isMenu)
                insertMenu(position, record.object)
            else
                insertItem(position, record.object)
            menuItems.splice(position, 0, record)
            ++position
        }
        menuItemsChanged()
    }
    function insertDynamicItem(item, idx) { insertItems([item], idx) }
    function appendItems(items) { insertItems(items, menuItems.length) }
    function appendItem(item) { appendItems([item]) }
    function appendSeparator() { appendItem(createSeparatorItem()) }
    function insertSeparator(idx) { insertDynamicItem(createSeparatorItem(), idx) }
    function objectFromComponent(comp, props) { return comp.createObject(contentItem, props === undefined ? {} : props) }
    function createSeparatorItem() { return { object: separatorComponent.createObject(contentItem), isMenu: false } }
    function removeAll() {
        for (let i = menuItems.length - 1; i >= 0; --i) {
            const record = menuItems[i]
            if (!record)
                break
            if (record.isMenu) {
                removeMenu(record.object)
                record.object.destroy()
            } else {
                removeItem(record.object)
            }
            record.object = null
            menuItems.splice(i, 1)
        }
        menuItemsChanged()
    }

    delegate: ContextMenuItem {}

    // Watched apart, so that a caller's own closing handler does not replace it.
    Connections {
        target: dynamicMenu
        function onClosed() {
            if (dynamicMenu.clearOnClose)
                dynamicMenu.removeAll()
        }
    }

    Component {
        id: separatorComponent
        MenuSeparator {
            contentItem: Rectangle {
                implicitWidth: 188
                implicitHeight: 1
                color: Style.palette.mid
            }
        }
    }
}
