import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// The logging tab: the event-log query service chooser and the four pages. Which pages are shown
// follows role and permissions; it only shapes the screen, the services decide what they answer.
FocusScope {
    id: tabArea
    objectName: "statisticsTabArea"
    property bool isCurrent: false
    readonly property var services: _statistics_model.evtLogStatisticsConfig
                                    ? _statistics_model.evtLogStatisticsConfig.services : []
    readonly property string serviceUrl: url_combobox.currentIndex >= 0 && url_combobox.count > 0
                                         ? String(url_combobox.valueAt(url_combobox.currentIndex)) : ""
    readonly property bool isVoder: _qml_bridge.currentUserRole === TolCommonUi.Enums.UserRole.Voder
    property alias url_combobox: url_combobox
    property alias tabBar: tab_bar
    property alias stack: page_stack

    function permission(name) { return _qml_bridge.isCurrentUserPermission(name) }
    function loaderAt(index) { return loaders.itemAt(index) }
    function pageAt(index) {
        const loader = loaderAt(index)
        return loader && loader.item ? loader.item : null
    }
    // The system log pulls only while it is on screen.
    function passCurrent(loader) {
        const page = loader.item
        if (page && page.isCurrent !== undefined)
            page.isCurrent = Qt.binding(() => loader.isCurrent)
    }
    readonly property var pages: [
        { title: qsTr("Statistics"), shown: permission("LoggingStatistics"), created: permission("LoggingStatistics"),
          component: statistics_page },
        { title: qsTr("Actions"), shown: permission("LoggingActions"), created: permission("LoggingActions"),
          component: actions_page },
        { title: qsTr("Audit"), shown: isVoder, created: permission("LoggingAudit"), component: audit_page },
        { title: qsTr("System"), shown: isVoder, created: true, component: system_page }
    ]

    Rectangle {
        anchors.fill: parent
        color: Style.palette.window
    }
    ColumnLayout {
        anchors.fill: parent
        spacing: 6

        RowLayout {
            Label { text: qsTr("Connected to ") }
            ComboBox {
                id: url_combobox
                objectName: "urlComboBox"
                Layout.preferredWidth: 400
                model: tabArea.services
                textRole: "text"
                valueRole: "url"
            }
            Label {
                objectName: "noServiceStatus"
                visible: tabArea.serviceUrl === ""
                text: qsTr("No event-log query service is configured.")
                color: Style.redText
            }
        }
        LazyTabBar {
            id: tab_bar
            objectName: "loggingTabBar"
            Layout.fillWidth: true
            stack: page_stack
            highlighted: tabArea.activeFocus
            Repeater {
                model: tabArea.pages.length
                LazyTabButton {
                    required property int index
                    objectName: "loggingTab" + index
                    loader: loaders.itemAt(index)
                    text: tabArea.pages[index].title
                    visible: tabArea.pages[index].shown && !!loader && loader.isAvailable
                }
            }
        }
        HighlightedFrame {
            Layout.fillWidth: true
            Layout.fillHeight: true
            highlighted: tabArea.activeFocus
            padding: 0
            LazyStack {
                id: page_stack
                anchors.fill: parent
                Item { objectName: "emptyLoggingPage" }
                Repeater {
                    id: loaders
                    model: tabArea.pages.length
                    LazyLoader {
                        id: page_loader
                        required property int index
                        objectName: "loggingLoader" + index
                        isAvailable: tabArea.pages[index].created
                        isCurrent: tabArea.isCurrent && page_stack.currentItem === page_loader
                        lazyComponent: tabArea.pages[index].component
                        onLoaded: tabArea.passCurrent(page_loader)
                    }
                }
            }
        }
    }

    Component {
        id: statistics_page
        StatisticsArea { serviceUrl: tabArea.serviceUrl }
    }
    Component {
        id: actions_page
        StatisticsLogsArea { serviceUrl: tabArea.serviceUrl }
    }
    Component {
        id: audit_page
        AuditArea { serviceUrl: tabArea.serviceUrl }
    }
    Component {
        id: system_page
        SystemLogsArea { serviceUrl: tabArea.serviceUrl }
    }

    Component.onCompleted: {
        tab_bar.currentIndex = 0
        tab_bar.setStackCurrentItem()
    }
}
