import QtQuick
import QtQuick.Layouts
import voder.gui

// The Servers tab: the State and Statistics pages of the server pair. A page the user may not see
// has no button and is never made; each page polls only while it is the one on screen.
FocusScope {
    id: tabArea
    objectName: "serverStateTabArea"
    required property bool isCurrent
    property alias tabBar: tab_bar
    property alias stack: page_stack

    readonly property var pages: [
        { title: qsTr("State"), permission: "SettingsServersState", component: state_page },
        { title: qsTr("Statistics"), permission: "SettingsServersStatistics", component: stats_page }
    ]
    function loaderAt(index) { return loaders.itemAt(index) }
    function pageAt(index) {
        const loader = loaderAt(index)
        return loader && loader.item ? loader.item : null
    }
    function firstAvailable() {
        for (let i = 0; i < pages.length; ++i) {
            const loader = loaderAt(i)
            if (loader && loader.isAvailable)
                return i
        }
        return -1
    }

    Rectangle {
        anchors.fill: parent
        color: Style.palette.window
    }
    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 6

        LazyTabBar {
            id: tab_bar
            objectName: "serversTabBar"
            Layout.fillWidth: true
            // Overlaps the frame so the current button joins it.
            Layout.bottomMargin: -column.spacing
            z: 1
            stack: page_stack
            highlighted: tabArea.activeFocus
            Repeater {
                model: tabArea.pages.length
                LazyTabButton {
                    required property int index
                    objectName: "serversTab" + index
                    loader: loaders.itemAt(index)
                    text: tabArea.pages[index].title
                    visible: !!loader && loader.isAvailable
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
                Item { objectName: "emptyServersPage" }
                Repeater {
                    id: loaders
                    model: tabArea.pages.length
                    LazyLoader {
                        id: page_loader
                        required property int index
                        objectName: "serversLoader" + index
                        isAvailable: _qml_bridge.isCurrentUserPermission(tabArea.pages[index].permission)
                        isCurrent: tabArea.isCurrent && page_stack.currentItem === page_loader
                        lazyComponent: tabArea.pages[index].component
                    }
                }
            }
        }
    }

    Component {
        id: state_page
        ServersStateArea {
            isCurrent: tabArea.loaderAt(0) !== null && tabArea.loaderAt(0).isCurrent
        }
    }
    Component {
        id: stats_page
        ServersStatsArea {
            isCurrent: tabArea.loaderAt(1) !== null && tabArea.loaderAt(1).isCurrent
        }
    }

    Component.onCompleted: {
        const first = firstAvailable()
        if (first < 0)
            return
        if (tab_bar.currentIndex === first)
            tab_bar.setStackCurrentItem()
        else
            tab_bar.currentIndex = first
    }
}
