import QtQuick
import QtQml.Models
import QtQuick.Controls
import voder.gui
import tolvane_common.gui as TolCommonUi

// Pick a device, an abonent or a channel slot by typing part of its name: the matching devices,
// and beside the current one a sub-menu with its abonents (or, in slot mode, the slots of a
// one-abonent device). The field keeps the focus; the keys it does not use drive the lists.
// The choice is reported as a persistent index of the source tree; the caller decides the rest.
Popup {
    id: searchMenu

    enum ActiveMenu { DevMenu = 0, AboMenu = 1 }

    property bool useSlots: false
    readonly property int rowHeight: 20
    readonly property int popupWidth: 200
    readonly property int popupSlotsWidth: 100
    readonly property int maxHeight: 200
    property var parentDeviceIndex: null
    property var sourceModel: null
    property alias model: filterModel
    property int delegateCurrentY: 0
    property string layoutIdForCheckAlreadyAssignedToButton: ""
    // The caller's check of a row before it is picked: "" when the pick would be taken, else why
    // not. A refused row is greyed with the reason as its tool tip, and a click on it picks nothing.
    property var refusalOf: null
    property int activeMenu: AbonentSearchMenu.DevMenu
    readonly property alias filterField: filterField
    readonly property alias deviceList: devList
    readonly property alias subMenu: aboMenu
    readonly property var _proxy: filterModel

    signal sourceModelIdxSelected(var idx)

    // "Title (id)", the id alone without a title, the title alone when both are the same.
    function rowText(title, id) {
        const t = title === undefined || title === null ? "" : String(title)
        const i = id === undefined || id === null ? "" : String(id)
        if (t === "")
            return i
        if (t === i || i === "")
            return t
        return t + " (" + i + ")"
    }

    function setCoordinates(px, py) {
        const expected = Math.min((devList.count + 1) * rowHeight, maxHeight)
        x = px
        y = parent && py + expected > parent.height ? parent.height - expected : py
    }

    function _deviceRow(row) {
        return row >= 0 && row < devList.count ? _proxy.index(row, 0) : null
    }

    function setCurrentDevice() {
        const index = _deviceRow(devList.currentIndex)
        if (!index) {
            parentDeviceIndex = null
            return
        }
        if (aboMenu.opened)
            aboMenu.close()
        if (!opened)
            return
        const entry = _proxy.data(index, Enums.Role.EntryPtr)
        if (!_proxy.data(index, Enums.Role.DeviceAlwaysOneAbonent)) {
            parentDeviceIndex = _proxy.getPersistentModelIndex(entry)
            aboMenu.slots = false
        } else if (useSlots) {
            parentDeviceIndex = _proxy.getPersistentModelIndex(_proxy.getFirstAbonentEntryPtrByDevice(entry))
            aboMenu.slots = true
        } else {
            parentDeviceIndex = null
            return
        }
        if (aboMenu.abosCount === 0)
            return
        aboMenu.y = delegateCurrentY - rowHeight
        const full = Math.min(maxHeight, aboMenu.abosCount * rowHeight)
        const room = parent ? parent.height - (y + aboMenu.y) : full
        // Its padding on top of the rows, so that rows which fit need no scroll bar.
        aboMenu.height = Math.max(0, Math.min(full + aboMenu.topPadding + aboMenu.bottomPadding, room))
        aboMenu.open()
    }

    function _report(index) {
        const entry = index ? _proxy.data(index, Enums.Role.EntryPtr) : undefined
        if (!entry || !sourceModel)
            return false
        sourceModelIdxSelected(sourceModel.getPersistentModelIndex(entry))
        closeAll()
        return true
    }

    function _refusal(index) {
        const entry = index ? _proxy.data(index, Enums.Role.EntryPtr) : undefined
        return entry && typeof refusalOf === "function" ? String(refusalOf(entry) || "") : ""
    }

    function checkAssignDev() {
        const index = _deviceRow(devList.currentIndex)
        if (!index)
            return false
        _report(index)
        return true
    }

    function assignAbo() {
        if (!parentDeviceIndex || aboList.currentIndex < 0 || aboList.currentIndex >= aboList.count)
            return
        _report(_proxy.index(aboList.currentIndex, 0, _proxy.index(parentDeviceIndex.row, 0, parentDeviceIndex.parent)))
    }

    function closeAll() {
        aboMenu.close()
        close()
    }

    function _move(list, step) {
        const next = list.currentIndex < 0 ? 0 : list.currentIndex + step
        if (next >= 0 && next < list.count)
            list.currentIndex = next
    }

    function _key(event) {
        const onDevices = activeMenu === AbonentSearchMenu.DevMenu
        switch (event.key) {
        case Qt.Key_Down:
            _move(onDevices ? devList : aboList, 1)
            break
        case Qt.Key_Up:
            _move(onDevices ? devList : aboList, -1)
            break
        case Qt.Key_Return:
        case Qt.Key_Enter:
            if (onDevices) {
                checkAssignDev()
            } else if (aboList.currentIndex >= 0) {
                assignAbo()
                activeMenu = AbonentSearchMenu.DevMenu
            }
            break
        case Qt.Key_Right:
            if (filterField.cursorPosition < filterField.length || filterField.selectedText !== "") {
                event.accepted = false
                return
            }
            if (onDevices && aboMenu.opened && aboList.count > 0) {
                activeMenu = AbonentSearchMenu.AboMenu
                aboList.currentIndex = 0
            }
            break
        case Qt.Key_Left:
            if (filterField.cursorPosition > 0 || filterField.selectedText !== "") {
                event.accepted = false
                return
            }
            if (!onDevices) {
                aboList.currentIndex = -1
                activeMenu = AbonentSearchMenu.DevMenu
            }
            break
        case Qt.Key_Escape:
            closeAll()
            break
        default:
            event.accepted = false
            return
        }
        event.accepted = true
    }

    modal: true
    focus: true
    dim: true
    padding: 1
    palette: Style.palette
    contentWidth: popupWidth
    contentHeight: Math.min(maxHeight, (devList.count + 1) * rowHeight)

    // Apart from any handler a caller gives the popup.
    Connections {
        target: searchMenu
        function onOpened() {
            devList.currentIndex = -1
            aboList.currentIndex = -1
            filterField.forceActiveFocus()
        }
    }

    // qmllint disable
    // The proxies are registered at run time, beyond the linter's sight.
    DevAboSlotSortFilterModel {
        id: filterModel
        sourceDevAboSlotTreeModel: searchMenu.sourceModel
        channelSlotsFilter: Enums.ChannelSlotsFilterType.All
        showSlots: searchMenu.useSlots
        filterText: filterField.text
        filterRole: typeof _icom_data_manager !== "undefined" && _icom_data_manager && _icom_data_manager.filterRole !== undefined
                    ? _icom_data_manager.filterRole : Qt.DisplayRole
        excludeDectRouterAbonents: false
        excludeDevicesWithoutAbonents: true
        excludedDeviceTypes: [TolCommonUi.Enums.DeviceType.None, TolCommonUi.Enums.DeviceType.KP432, TolCommonUi.Enums.DeviceType.Pandor]
        layoutIdForCheckAlreadyAssignedToButton: searchMenu.layoutIdForCheckAlreadyAssignedToButton
        Component.onCompleted: setSortParams(Enums.Role.TreeTitleOrId, Qt.AscendingOrder)
    }
    // qmllint enable

    // The colours of a row of either list.
    component MenuRow: ItemDelegate {
        id: menuRow
        property bool current: false
        property string rowLabel: ""
        property int rightSpace: 0
        property string refusal: ""
        readonly property bool refused: refusal !== ""
        height: searchMenu.rowHeight
        padding: 0
        leftPadding: 4
        rightPadding: 4 + rightSpace
        focusPolicy: Qt.NoFocus
        hoverEnabled: true
        contentItem: Text {
            objectName: "rowText"
            text: menuRow.rowLabel
            textFormat: Text.PlainText
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            color: menuRow.refused ? Style.palette.disabled.text
                                   : menuRow.pressed || !menuRow.current ? Style.palette.text : Style.palette.base
        }
        ToolTip.visible: refused && hovered
        ToolTip.text: refusal
        background: Rectangle {
            color: menuRow.pressed ? Style.palette.disabled.highlight : (menuRow.current ? Style.palette.highlight : Style.palette.base)
        }
    }

    TolTextField {
        id: filterField
        objectName: "filterField"
        width: searchMenu.popupWidth
        height: searchMenu.rowHeight
        topPadding: 0
        bottomPadding: 0
        placeholderText: qsTr("Filter device by title")
        selectByMouse: true
        background: Rectangle {
            objectName: "filterBackground"
            color: filterField.text === "" ? Style.palette.base
                                           : (devList.count > 0 ? Style.filterFoundColor : Style.filterNotFoundColor)
            border.width: 1
            border.color: filterField.activeFocus ? Style.palette.highlight : Style.palette.mid
        }
        onTextChanged: {
            aboMenu.close()
            searchMenu.activeMenu = AbonentSearchMenu.DevMenu
        }
        Keys.onPressed: event => searchMenu._key(event)
    }

    ListView {
        id: devList
        objectName: "deviceList"
        y: searchMenu.rowHeight
        width: searchMenu.popupWidth
        height: Math.min(searchMenu.maxHeight, searchMenu.availableHeight - searchMenu.rowHeight, count * searchMenu.rowHeight)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        currentIndex: -1
        model: filterModel
        // Shown only while the rows do not fit (the style would draw a full-length handle).
        ScrollBar.vertical: ScrollBar {
            id: devBar
            policy: devList.contentHeight > devList.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }
        onCurrentIndexChanged: {
            if (currentItem)
                searchMenu.delegateCurrentY = currentItem.y - contentY + y + searchMenu.rowHeight
            searchMenu.setCurrentDevice()
        }
        delegate: MenuRow {
            id: devRow
            required property int index
            required property var model
            readonly property bool oneAbonent: !!model.deviceAlwaysOneAbonent
            readonly property bool hasSubMenu: !oneAbonent || (searchMenu.useSlots && model.deviceSlotsPerPage > 0)
            width: devList.width
            current: ListView.isCurrentItem
            rightSpace: 12 + (devBar.policy === ScrollBar.AlwaysOn ? 6 : 0)
            rowLabel: oneAbonent ? searchMenu.rowText(model.abonentTitle, model.abonentId)
                                 : searchMenu.rowText(model.deviceTitle, model.id)
            // Only on entering: a leave may be delivered after the next row's enter.
            onHoveredChanged: {
                if (!hovered)
                    return
                searchMenu.activeMenu = AbonentSearchMenu.DevMenu
                if (devList.currentIndex !== index)
                    devList.currentIndex = index
            }
            refusal: searchMenu._refusal(searchMenu._proxy.index(index, 0))
            onClicked: {
                devList.currentIndex = index
                if (!refused)
                    searchMenu.checkAssignDev()
            }
            Canvas {
                objectName: "subMenuMark"
                visible: devRow.hasSubMenu
                width: 12
                height: devRow.height
                anchors.right: parent.right
                anchors.rightMargin: devBar.policy === ScrollBar.AlwaysOn ? 6 : 0
                readonly property bool lit: devRow.current
                onLitChanged: requestPaint()
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    const left = (width - 5) / 2
                    const top = (height - 6) / 2
                    ctx.fillStyle = lit ? "white" : "gray"
                    ctx.beginPath()
                    ctx.moveTo(left, top)
                    ctx.lineTo(left, top + 6)
                    ctx.lineTo(left + 5, top + 3)
                    ctx.closePath()
                    ctx.fill()
                }
            }
        }
    }

    Popup {
        id: aboMenu
        objectName: "subMenu"
        property bool slots: false
        readonly property int abosCount: aboList.count
        readonly property int menuWidth: slots ? searchMenu.popupSlotsWidth : searchMenu.popupWidth
        x: searchMenu.parent && searchMenu.x + 2 * searchMenu.popupWidth > searchMenu.parent.width ? -menuWidth - 2
                                                                                                 : searchMenu.popupWidth
        padding: 1
        focus: false
        closePolicy: Popup.NoAutoClose
        palette: Style.palette
        contentWidth: menuWidth
        contentHeight: Math.max(1, Math.min(searchMenu.maxHeight, abosCount * searchMenu.rowHeight))
        onOpened: aboList.currentIndex = -1

        ListView {
            id: aboList
            objectName: "subMenuList"
            width: aboMenu.menuWidth
            height: Math.min(searchMenu.maxHeight, aboMenu.availableHeight, count * searchMenu.rowHeight)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            currentIndex: -1
            ScrollBar.vertical: ScrollBar {
                policy: aboList.contentHeight > aboList.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
            // Nothing while no device is chosen (an invalid root would list the devices).
            model: searchMenu.parentDeviceIndex ? children : null
            DelegateModel {
                id: children
                model: filterModel
                rootIndex: searchMenu.parentDeviceIndex
                           ? searchMenu._proxy.index(searchMenu.parentDeviceIndex.row, 0, searchMenu.parentDeviceIndex.parent)
                           : searchMenu._proxy.index(-1, -1)
                delegate: MenuRow {
                    required property int index
                    required property var model
                    width: aboList.width
                    current: ListView.isCurrentItem
                    rowLabel: aboMenu.slots ? (model.display === undefined || model.display === null ? "" : String(model.display))
                                            : searchMenu.rowText(model.abonentTitle, model.id)
                    onHoveredChanged: {
                        if (!hovered)
                            return
                        searchMenu.activeMenu = AbonentSearchMenu.AboMenu
                        aboList.currentIndex = index
                    }
                    refusal: searchMenu.parentDeviceIndex
                             ? searchMenu._refusal(searchMenu._proxy.index(index, 0, searchMenu._proxy.index(
                                   searchMenu.parentDeviceIndex.row, 0, searchMenu.parentDeviceIndex.parent)))
                             : ""
                    onClicked: {
                        aboList.currentIndex = index
                        if (!refused)
                            searchMenu.assignAbo()
                    }
                }
            }
        }
    }
}
