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
                const chosen = currentIndex
                if (page_stack.currentIndex === 0)
                    tabArea.showPage(chosen)
                else
                    sm_page.resolveUnsavedChangesAndThen(() => tabArea.showPage(chosen))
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
