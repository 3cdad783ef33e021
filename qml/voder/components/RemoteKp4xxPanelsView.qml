import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import voder.gui as Common
import tolvane_common.gui as TolCommonUi

// Managed key panels one below the other: each a header bar (name, link lamps, gain bars, the
// server speak and listen keys) over the panel's live face. The view also assigns and removes
// channels on the faces' keys; the host gives it its proxy and opens the panel menu it asks for.
// qmllint disable
ListView {
    id: view
    objectName: "remoteKp4xxPanelsView"

    readonly property int margins: 2
    readonly property int ctrlBarHeight: 30
    property bool windowed: false
    property bool withCtrlModifier: false
    readonly property bool verticalBarNeeded: contentHeight > height
    readonly property alias slotMenu: occupiedSlotMenu
    readonly property alias emptySlotMenu: emptySlotMenu
    readonly property alias assignMenu: searchMenu
    readonly property alias renameDialog: renameDialog

    signal openSingleContextMenu(point pos, string deviceId, var props)

    // The face of each panel model, its item height and its column width. A model whose face is
    // not in `faceComponents` yet shows a placeholder of that size; a model not listed shows
    // nothing. A new face goes into `faceComponents` under its name.
    readonly property var faceTable: {
        const T = TolCommonUi.Enums.DeviceType
        const W = TolCommonUi.Style.AreaWidth
        const H = TolCommonUi.Style.AreaHeight
        const out = {}
        out[T.KP401] = { face: "ControllessArea", height: H.KP401 + 30, width: W.KP401 - 220 }
        out[T.KP403] = { face: "Kp403Area", height: H.KP403 + 30, width: W.KP403 }
        out[T.KP403BP] = { face: "Kp403BPArea", height: H.KP403BP + 30, width: W.KP403BP }
        out[T.KP404] = { face: "Kp404Area", height: H.KP404 + 30, width: W.KP404 }
        out[T.KP405] = { face: "ControllessArea", height: H.KP405 + 30, width: W.KP405 }
        out[T.KP407] = { face: "Kp407Area", height: H.KP407 + 30, width: W.KP407 }
        out[T.KP408] = { face: "Kp408Area", height: H.KP408 + 30, width: W.KP408 }
        out[T.KP410] = { face: "Kp410Area", height: H.KP410 + 30, width: W.KP410 }
        out[T.KP412] = { face: "Kp412Area", height: H.KP412 + 30, width: W.KP412 }
        out[T.KP416] = { face: "Kp416Area", height: H.KP416 + 30, width: W.KP416 }
        out[T.KP420] = { face: "Kp420Area", height: H.KP420 + 30, width: W.KP420 - 40 }
        out[T.KP424] = { face: "Kp424Area", height: H.KP424 + 30, width: W.KP424 - 20, stretch: true }
        out[T.KP432] = { face: "Kp432Area", height: H.KP432 + 30, width: W.KP432 - 240 }
        out[T.KP440] = { face: "Kp440Area", height: H.KP440 + 30, width: W.KP440 - 240 }
        out[T.KP440T] = { face: "Kp440TArea", height: H.KP440T + 30, width: W.KP440T - 240 }
        return out
    }
    // Face name -> Component whose root is a face (deviceObj and bridgeObj set on creation).
    property var faceComponents: ({
        "ControllessArea": controllessFace, "Kp403Area": kp403Face, "Kp403BPArea": kp403bpFace,
        "Kp404Area": kp404Face, "Kp407Area": kp407Face, "Kp410Area": kp410Face,
        "Kp408Area": kp408Face, "Kp412Area": kp412Face, "Kp416Area": kp416Face, "Kp420Area": kp420Face,
        "Kp424Area": kp424Face, "Kp432Area": kp432Face, "Kp440Area": kp440Face, "Kp440TArea": kp440tFace
    })

    Component { id: controllessFace; TolCommonUi.ControllessArea {} }
    Component { id: kp403Face; TolCommonUi.Kp403Area {} }
    Component { id: kp403bpFace; TolCommonUi.Kp403BPArea {} }
    Component { id: kp404Face; TolCommonUi.Kp404Area {} }
    Component { id: kp407Face; TolCommonUi.Kp407Area {} }
    Component { id: kp410Face; TolCommonUi.Kp410Area {} }
    Component { id: kp408Face; TolCommonUi.Kp408Area {} }
    Component { id: kp412Face; TolCommonUi.Kp412Area {} }
    Component { id: kp416Face; TolCommonUi.Kp416Area {} }
    Component { id: kp420Face; TolCommonUi.Kp420Area {} }
    Component { id: kp424Face; TolCommonUi.Kp424Area {} }
    Component { id: kp432Face; TolCommonUi.Kp432Area {} }
    Component { id: kp440Face; TolCommonUi.Kp440Area {} }
    Component { id: kp440tFace; TolCommonUi.Kp440TArea {} }

    function faceEntry(type) {
        return type === undefined || type === null ? null : (faceTable[type] || null)
    }

    anchors.fill: parent
    anchors.margins: margins
    spacing: 10
    boundsBehavior: Flickable.StopAtBounds
    maximumFlickVelocity: 700
    clip: true
    currentIndex: -1
    rightMargin: 2 + (verticalBarNeeded ? verticalBar.width : 0)
    ScrollBar.vertical: ScrollBar {
        id: verticalBar
        objectName: "panelsVerticalBar"
        policy: view.verticalBarNeeded ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }

    function _noteModifiers(event) {
        withCtrlModifier = (event.modifiers & Qt.ControlModifier) !== 0 }
    Keys.onPressed: (event) => { _noteModifiers(event); event.accepted = false }
    Keys.onReleased: (event) => { _noteModifiers(event); event.accepted = false }

    readonly property var _pfl: typeof _icom_data_manager !== "undefined" && _icom_data_manager
                                ? _icom_data_manager.pflParams : null
    readonly property var _bridge: typeof _qml_bridge !== "undefined" ? _qml_bridge : null

    function _isValidIndex(idx) { return !!idx && idx.valid === true }
    function _treeIndex(obj) {
        return obj && obj.entryPtr !== undefined ? _dev_abo_slot_tree_model.getPersistentModelIndex(obj.entryPtr) : null
    }
    function abonentOf(device) {
        return device && typeof device.getAbonentObject === "function" ? device.getAbonentObject() : null
    }
    function _isKp432(obj) { return !!obj && obj.deviceType === TolCommonUi.Enums.DeviceType.KP432 }
    // The row of `device_id` among this view's rows, or -1.
    function rowOf(device_id) {
        for (let i = 0; i < count; ++i) {
            const item = itemAtIndex(i)
            if (item && item.deviceId === device_id)
                return i
        }
        if (!model)
            return -1
        for (let i = 0; i < model.rowCount(); ++i)
            if (model.data(model.index(i, 0), 256) === device_id)
                return i
        return -1
    }

    function disconnectObjects(objects) {
        if (typeof appWindow !== "undefined" && appWindow && typeof appWindow.disconnectObjects === "function")
            appWindow.disconnectObjects(objects)
    }

    // ---- key slots: menus, assignment, drops

    function onRightMouseClicked(device_id, screen_id, joystick_id, pos) {
        const at = view.mapFromGlobal(pos.x, pos.y)
        openContextMenu(at, device_id, screen_id, joystick_id)
        view.forceActiveFocus()
    }

    function openContextMenu(root_pos, device_id, screen_id, joystick_id) {
        const device = model && model.sourceModel ? model.sourceModel.getDeviceObject(device_id) : null
        if (!device || !_isValidIndex(_treeIndex(device)))
            return
        const abonent = abonentOf(device)
        const slot = abonent && typeof abonent.getChannelSlot === "function" ? abonent.getChannelSlot(joystick_id) : null
        if (!slot || !_isValidIndex(_treeIndex(slot)))
            return
        const E = Enums.EntryType
        if (slot.type === E.Slot || slot.type === E.SlotIoNode) {
            const service = TolCommonUi.Validator.getServiceChannelSlot(device.deviceType, screen_id)
            const control = TolCommonUi.Validator.getControlScreenIndexByType(device.deviceType)
            if (screen_id === control && (joystick_id === service || joystick_id === service + 1))
                return
            if (slot.getSelfIcomAbonentObject()) {
                const owner = slot.type === E.Slot ? slot : slot.getParentSlotObject()
                occupiedSlotMenu.openFor(root_pos, owner, slot.checkGetSlotInConnectionObject())
            } else if (!_isKp432(slot)) {
                emptySlotMenu.openFor(root_pos, slot)
            }
        } else if (slot.type === E.SlotInConnection) {
            occupiedSlotMenu.openFor(root_pos, slot.getParentSlotObject(), slot)
        }
    }

    function showAssignMenu(empty_slot_obj, position) {
        searchMenu.targetIdx = _treeIndex(empty_slot_obj)
        searchMenu.model.sourceModelIdxForCheckCanConnect = searchMenu.targetIdx
        searchMenu.setCoordinates(position.x, position.y)
        searchMenu.open()
    }

    function onDropObjects(device_id, screen_id, joystick_id, dropObjects) {
        const dropped = dropObjects ? Array.from(dropObjects) : []
        if (!device_id || dropped.length === 0)
            return
        const device = _remote_kp4xx_model.getDeviceObject(device_id)
        if (!device || _isKp432(device) || !_isValidIndex(_treeIndex(device)))
            return
        const abonent = abonentOf(device)
        if (!abonent || !_isValidIndex(_treeIndex(abonent)))
            return
        const slot = typeof abonent.getChannelSlot === "function" ? abonent.getChannelSlot(joystick_id) : null
        const target = slot ? slot : _icom_data_manager.getObject(abonent.entryPtr)
        const service = TolCommonUi.Validator.getServiceChannelSlot(device.deviceType, screen_id)
        const control = TolCommonUi.Validator.getControlScreenIndexByType(device.deviceType)
        if (screen_id === control && joystick_id === service) {
            // A slot dropped on the control screen's free-channel key gives its channel up.
            const first = dropped[0] && dropped[0].entryPtr !== undefined ? _icom_data_manager.getObject(dropped[0].entryPtr) : null
            if (first && first.type === Enums.EntryType.Slot)
                first.removeSlotAssignment()
            return
        }
        if (dropped.some(obj => _isKp432(obj)))
            return
        if (typeof appWindow !== "undefined" && appWindow && typeof appWindow.onDropped === "function")
            appWindow.onDropped(dropped, target, withCtrlModifier)
    }

    // ---- the panel items

    Component {
        id: placeholderComponent
        Rectangle {
            objectName: "facePlaceholder"
            property var deviceObj: null
            property var bridgeObj: null
            property string typeText: ""
            color: "transparent"
            border.width: 1
            border.color: Style.palette.mid
            Label {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                color: Style.palette.text
                text: qsTr("No working copy of the %1 face in this console").arg(parent.typeText)
            }
        }
    }

    delegate: ItemDelegate {
        id: panel
        objectName: "panelItem"
        required property var model
        required property int index

        readonly property string deviceId: model.deviceId || ""
        readonly property var deviceObject: model.deviceObject || null
        readonly property var entry: view.faceEntry(model.deviceType)
        readonly property bool shown: !!entry && !!deviceObject
        readonly property var abonentObj: view.abonentOf(deviceObject)
        readonly property string abonentTitle: !abonentObj ? "" : abonentObj.title !== "" ? abonentObj.title : abonentObj.id
        readonly property string deviceType: deviceObject ? TolCommonUi.EnumConvert.translated.deviceTypeToStr(deviceObject.deviceType) : ""
        readonly property var abonentId: abonentObj ? abonentObj.abonentId : null
        property bool panelMenuCalled: false
        property Item face: null
        readonly property alias flickable: flick
        readonly property alias headerBar: bar

        readonly property bool speakLit: !!view._pfl && !!abonentObj && view._pfl.abonentId === abonentId
                                         && (view._pfl.pflType === TolCommonUi.Enums.PflType.ServerSpeak
                                             || view._pfl.pflType === TolCommonUi.Enums.PflType.ServerDialog)
        readonly property bool listenLit: !!view._pfl && !!abonentObj && view._pfl.abonentId === abonentId
                                          && (abonentObj.pflType === TolCommonUi.Enums.PflType.ServerListen
                                              || abonentObj.pflType === TolCommonUi.Enums.PflType.ServerDialog)

        width: view.width - view.rightMargin
        height: shown ? entry.height : 0
        visible: shown
        padding: 0
        focusPolicy: Qt.ClickFocus

        background: Rectangle {
            objectName: "panelFrame"
            width: panel.width
            height: panel.height - view.margins
            radius: 3
            color: Style.palette.window
            border.width: panel.ListView.isCurrentItem && !view.windowed ? 2 : 1
            border.color: panel.ListView.isCurrentItem && !view.windowed ? Style.palette.highlight : Style.palette.mid
        }

        contentItem: Common.ScrollFlickableHorizontal {
            id: flick
            objectName: "panelFlickable"
            // On the flickable, which takes the presses it is given before the item sees them.
            TapHandler {
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onTapped: (eventPoint, button) => {
                    if (button === Qt.LeftButton) {
                        view.currentIndex = panel.index
                        return
                    }
                    if (!panel.panelMenuCalled) {
                        const at = view.mapFromItem(null, eventPoint.scenePosition.x, eventPoint.scenePosition.y)
                        view.openSingleContextMenu(Qt.point(at.x, at.y), panel.deviceId,
                                                   [{ x: 100, y: 100, width: flick.contentWidth + 20, height: flick.height + 20,
                                                      title: panel.abonentTitle, type: panel.deviceType }])
                    }
                    panel.panelMenuCalled = false
                }
            }
            Column {
                id: column
                width: panel.entry ? panel.entry.width : 0
                RowLayout {
                    id: bar
                    objectName: "panelHeaderBar"
                    height: view.ctrlBarHeight
                    width: Math.max(column.width, panel.width)
                    spacing: 10
                    // The left margin, title or not.
                    Item { implicitWidth: 0 }
                    Label {
                        objectName: "panelTitle"
                        Layout.maximumWidth: 360
                        visible: !view.windowed
                        text: panel.deviceType + " " + panel.abonentTitle
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Style.palette.text
                    }
                    Repeater {
                        model: ["A1", "A2", "B1", "B2"]
                        delegate: Row {
                            required property string modelData
                            spacing: 2
                            Label { text: parent.modelData + " "; color: Style.palette.text; anchors.verticalCenter: parent.verticalCenter }
                            Common.ObjectConnectionIndicator {
                                objectName: "lamp" + parent.modelData
                                anchors.verticalCenter: parent.verticalCenter
                                object: panel.deviceObject
                                propertyName: "connectionState" + parent.modelData
                            }
                        }
                    }
                    Label { text: qsTr("In"); color: Style.palette.text }
                    GainBar { objectName: "inGainBar"; audioLevel: panel.abonentObj ? Math.round(panel.abonentObj.inGain) : -100 }
                    Label { text: qsTr("Out"); color: Style.palette.text; horizontalAlignment: Text.AlignRight }
                    GainBar { objectName: "outGainBar"; audioLevel: panel.abonentObj ? Math.round(panel.abonentObj.outGain) : -100 }
                    Row {
                        spacing: 1
                        PanelKey {
                            objectName: "speakButton"
                            toolTipText: qsTr("Speak")
                            lit: panel.speakLit
                            onIcon: Icons.managedPanelSpeakingOn
                            offIcon: Icons.managedPanelSpeakingOff
                            onPressed: if (panel.abonentObj) _icom_data_manager.toggleAndApplyServerDialog(panel.abonentId, TolCommonUi.Enums.PflType.ServerSpeak)
                        }
                        PanelKey {
                            objectName: "listenButton"
                            toolTipText: qsTr("Listen")
                            lit: panel.listenLit
                            onIcon: Icons.managedPanelListeningOn
                            offIcon: Icons.managedPanelListeningOff
                            onPressed: if (panel.abonentObj) _icom_data_manager.toggleAndApplyServerDialog(panel.abonentId, TolCommonUi.Enums.PflType.ServerListen)
                        }
                    }
                    Item { Layout.fillWidth: true }
                }
                Item {
                    id: faceHolder
                    objectName: "faceHolder"
                    width: panel.entry && panel.entry.stretch ? column.width : (panel.face ? panel.face.width : column.width)
                    height: column.height - bar.height
                }
            }
        }

        function _buildFace() {
            if (!shown)
                return
            const comp = view.faceComponents[entry.face] || null
            const props = { deviceObj: deviceObject, bridgeObj: view._bridge }
            const made = comp ? comp.createObject(faceHolder, props) : placeholderComponent.createObject(faceHolder, props)
            if (!made)
                return
            made.height = Qt.binding(() => faceHolder.height)
            if (!comp) {
                made.width = Qt.binding(() => column.width)
                made.typeText = deviceType
            } else {
                if (entry.stretch)
                    made.width = Qt.binding(() => column.width)
                made.contextMenuAction.connect((device_id, screen_id, joystick_id, pos) => {
                    panel.panelMenuCalled = true
                    view.onRightMouseClicked(device_id, screen_id, joystick_id, pos)
                })
                if (!view._isKp432(deviceObject))
                    made.dropObjectsAction.connect((device_id, screen_id, joystick_id, objects) =>
                                                       view.onDropObjects(device_id, screen_id, joystick_id, objects))
                made.screenJoystickAction.connect(() => panel.panelMenuCalled = true)
            }
            face = made
        }

        Component.onCompleted: {
            _buildFace()
            if (shown && model.managed === false && view.model && view.model.sourceModel)
                view.model.sourceModel.setManaged(deviceId, true)
        }

        Keys.onPressed: (event) => {
            view._noteModifiers(event)
            if (event.key === Qt.Key_Delete && view.model && view.model.sourceModel) {
                event.accepted = true
                view.model.sourceModel.deletePanel(view.model.sourceModel.getDeviceRow(panel.deviceId))
            }
        }
    }

    component GainBar: TolCommonUi.CommonVolumeControlHorizontal.AudioLevelIndicator {
        implicitWidth: 80
        Layout.preferredWidth: 80
        indicatorHeight: 10
        showTickmarks: false
        topLimit: 12
        bottomLimit: -60
        backgroundVolumeColor: Style.highlightBaseGreen
        backgroundMidVolumeColor: Qt.lighter(Style.lampYellow, 2.0)
        backgroundHighVolumeColor: Style.highlightBaseRed
        volumeColor: Style.lampGreen
        volumeMidColor: Style.lampYellow
        volumeHighColor: Style.lampRed
        borderColor: Style.lampGreen
    }

    component PanelKey: Common.IconButton {
        property bool lit: false
        property string onIcon: ""
        property string offIcon: ""
        icon.source: lit ? onIcon : offIcon
        icon.width: 20
        icon.height: 20
        icon.color: "transparent"
        padding: 1
    }

    // ---- slot menus and dialogs

    Component {
        id: menuItemComponent
        Common.ContextMenuItem {}
    }

    Common.BaseMenu {
        id: occupiedSlotMenu
        objectName: "occupiedSlotMenu"
        modal: true
        Overlay.modal: Rectangle { color: "transparent" }
        property var slotObj: null
        property var slotInConnectionObj: null
        function _add(text, name, run) {
            const item = objectFromComponent(menuItemComponent, { text: text, objectName: name })
            item.triggered.connect(run)
            appendItem({ object: item, isMenu: false })
        }
        function openFor(pos, slot, in_connection) {
            removeAll()
            slotObj = slot
            slotInConnectionObj = in_connection || null
            const end = in_connection || null
            if (slot && slot.slotType === Enums.SlotType.Channel) {
                _add(qsTr("Remove slot assignment"), "removeSlotAssignmentItem", () => slot.removeSlotAssignment())
                _add(qsTr("Disconnect"), "disconnectItem", () => view.disconnectObjects([end ? end : slot]))
            }
            appendSeparator()
            _add(qsTr("Rename channel..."), "renameChannelItem", () => { if (slot) renameDialog.openFor(slot) })
            popup(view, pos.x, pos.y)
        }
        onClosed: {
            slotObj = null
            slotInConnectionObj = null
        }
    }

    Common.BaseMenu {
        id: emptySlotMenu
        objectName: "emptySlotMenu"
        modal: true
        Overlay.modal: Rectangle { color: "transparent" }
        property var slotObj: null
        function openFor(pos, slot) {
            removeAll()
            slotObj = slot
            const item = objectFromComponent(menuItemComponent, { text: qsTr("Assign..."), objectName: "assignItem" })
            item.triggered.connect(() => {
                const at = item.mapToItem(searchMenu.parent, 0, 0)
                // After this menu has closed: a popup opened while it closes is closed with it.
                Qt.callLater(() => view.showAssignMenu(slot, at))
            })
            appendItem({ object: item, isMenu: false })
            popup(view, pos.x, pos.y)
        }
        onClosed: slotObj = null
    }

    Common.AbonentSearchMenu {
        id: searchMenu
        objectName: "slotAssignMenu"
        property var targetIdx: null
        sourceModel: _dev_abo_slot_tree_model
        onSourceModelIdxSelected: (idx) => {
            // The data manager takes entry handles, never an index's internal id.
            if (!view._isValidIndex(idx) || !view._isValidIndex(targetIdx) || !idx.model || !targetIdx.model)
                return
            const source = idx.model.data(idx, Enums.Role.EntryPtr)
            const target = targetIdx.model.data(targetIdx, Enums.Role.EntryPtr)
            if (source && target)
                _icom_data_manager.connect([source], target)
        }
        onClosed: {
            targetIdx = null
            model.sourceModelIdxForCheckCanConnect = _dev_abo_slot_tree_model.getPersistentModelIndex(0)
        }
    }

    Common.IconlessDialog {
        id: renameDialog
        objectName: "renameChannelDialog"
        title: qsTr("Rename channel")
        width: 300
        height: 100
        standardButtons: Dialog.Ok | Dialog.Cancel
        property var slotObj: null
        // The device tree the names are read from and written to.
        property var tree: _dev_abo_slot_tree_model
        readonly property alias nameField: nameField
        function _index() {
            const fresh = slotObj ? _icom_data_manager.getObject(slotObj.entryPtr) : null
            return fresh ? tree.getPersistentModelIndex(fresh.entryPtr) : null
        }
        function _name(idx) { return view._isValidIndex(idx) ? String(tree.data(idx, Enums.Role.SlotName) || "") : "" }
        function openFor(slot) {
            slotObj = slot
            open()
        }
        onOpened: {
            nameField.text = _name(_index())
            nameField.forceActiveFocus()
        }
        onAccepted: {
            const E = Enums.EntryType
            const fresh = slotObj ? _icom_data_manager.getObject(slotObj.entryPtr) : null
            if (fresh && fresh.valid && (fresh.type === E.Slot || fresh.type === E.SlotIoNode || fresh.type === E.SlotInConnection)) {
                const idx = _index()
                if (view._isValidIndex(idx) && nameField.text !== _name(idx))
                    tree.setData(idx, nameField.text, Enums.Role.SlotName)
            }
            close()
        }
        onClosed: slotObj = null
        GridLayout {
            anchors.fill: parent
            columns: 2
            Label { text: qsTr("Channel name"); Layout.fillWidth: true; Layout.preferredWidth: 1; color: Style.palette.text }
            Common.TolTextField {
                id: nameField
                objectName: "channelNameField"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                validator: RegularExpressionValidator { regularExpression: /^[^;]*$/ }
                Keys.onReturnPressed: renameDialog.accept()
                Keys.onEnterPressed: renameDialog.accept()
            }
        }
    }
}
