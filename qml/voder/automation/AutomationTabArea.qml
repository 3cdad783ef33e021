import QtQuick
import QtQuick.Layouts
import voder.gui

// The automation tab: the device filter above the "GPIO" and "State machines" pages. The filter
// narrows the GPIO table and the devices the state machine editors offer; the server keeps it
// among the user's filters. Leaving the state machine page, or the tab, asks about its unsaved
// edits first.
FocusScope {
    id: tabArea
    objectName: "automationTabArea"
    property bool isCurrent: false
    readonly property var gpioModel: gpio_page.gpioModel
    property alias deviceFilter: device_filter
    property alias tabBar: tab_bar
    property alias stack: page_stack
    property alias gpioPage: gpio_page
    property alias stateMachinesPage: sm_page
    // The filter passes selections on only once it has taken the stored one.
    property bool filterStarted: false
    // Set while the tab bar is put back on the shown page, which asks nothing.
    property bool restoringBar: false

    function resolveUnsavedChangesAndThen(then_cb) {
        if (!sm_page.modified) {
            then_cb()
            return
        }
        sm_page.resolveUnsavedChangesAndThen(then_cb)
    }
    // The chosen devices, or every device while none is chosen.
    function applyDeviceFilter() {
        if (!filterStarted)
            return
        const chosen = device_filter.selectedValues ? Array.from(device_filter.selectedValues) : []
        const all = Array.from(device_filter.allItems || []).map(item => String(item.id))
        gpioModel.includedDeviceIds = chosen.length > 0 ? chosen : all
    }
    function takeStoredFilter() {
        device_filter.selectedValues = Array.from(gpioModel.selectedDeviceIds || [])
    }
    function showPage(index) {
        page_stack.currentIndex = index
        if (page_stack.children[index])
            page_stack.children[index].forceActiveFocus()
    }
    // A question dropped with Escape leaves the page shown; the bar follows it again.
    function restoreBar() {
        if (tab_bar.currentIndex !== page_stack.currentIndex) {
            restoringBar = true
            tab_bar.currentIndex = page_stack.currentIndex
            restoringBar = false
        }
        focusShownPage()
    }
    function focusShownPage() {
        const page = page_stack.children[page_stack.currentIndex]
        if (page)
            page.forceActiveFocus()
    }

    onActiveFocusChanged: if (activeFocus) focusShownPage()

    Connections {
        target: tabArea.gpioModel
        ignoreUnknownSignals: true
        function onSelectedDeviceIdsChanged() { tabArea.takeStoredFilter() }
    }
    Connections {
        target: sm_page.unsavedDialog
        function onClosed() { Qt.callLater(tabArea.restoreBar) } // qmllint disable type
    }
    Connections {
        target: _gpio_model
        ignoreUnknownSignals: true
        function onAllDevicesChanged() { Qt.callLater(tabArea.applyDeviceFilter) } // qmllint disable type
    }

    Rectangle {
        anchors.fill: parent
        color: Style.palette.window
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 6

        RowLayout {
            FilterComboBox {
                id: device_filter
                objectName: "automationDeviceFilter"
                Layout.preferredWidth: 100
                displayText: qsTr("Device")
                textRole: "title"
                valueRole: "id"
                allItems: _gpio_model.allDevices
                foundSome: tabArea.gpioModel.count > 0
                onSelectedValuesChanged: tabArea.applyDeviceFilter()
            }
        }

        HighlightedTabBar {
            id: tab_bar
            objectName: "automationTabBar"
            Layout.fillWidth: true
            Layout.bottomMargin: -column.spacing
            z: 1
            highlighted: tabArea.activeFocus
            HighlightedTabButton {
                objectName: "gpioTabButton"
                text: qsTr("GPIO")
                width: implicitWidth
            }
            HighlightedTabButton {
                objectName: "stateMachinesTabButton"
                text: qsTr("State machines")
                width: implicitWidth
            }
            onCurrentIndexChanged: {
                if (tabArea.restoringBar)
                    return
                const chosen = currentIndex
                if (page_stack.currentIndex === 0)
                    tabArea.showPage(chosen)
                else
                    sm_page.resolveUnsavedChangesAndThen(() => tabArea.showPage(chosen))
                // An open question keeps the focus, so that Escape reaches it.
                if (!sm_page.unsavedDialog.visible)
                    tabArea.focusShownPage()
            }
        }

        HighlightedFrame {
            objectName: "automationFrame"
            Layout.fillWidth: true
            Layout.fillHeight: true
            highlighted: tabArea.activeFocus
            StackLayout {
                id: page_stack
                anchors.fill: parent
                currentIndex: 0
                GpioArea {
                    id: gpio_page
                }
                StateMachinesArea {
                    id: sm_page
                    includedDeviceIds: Array.from(tabArea.gpioModel.includedDeviceIds || [])
                }
            }
        }
    }

    Component.onCompleted: {
        takeStoredFilter()
        filterStarted = true
    }
}
