import QtQuick
import QtQuick.Layouts
import voder.gui

// The operator tab: the "Layouts" and "Groups" pages. The page shown settles its unsaved edits
// before another is shown or the tab is left. In forced full-screen mode only the layouts page
// shows, without tab bars; an operator-only window starts in it.
FocusScope {
    id: tabArea
    objectName: "operatorTabArea"

    required property bool isCurrent
    property bool onlyOperatorMode: false
    // Follows the operator-only mode until first set.
    property bool forcedOperatorFullscreen: onlyOperatorMode
    property alias tabBar: tab_bar
    property alias stack: page_stack
    property alias layoutsPage: layouts_page
    property alias groupsPage: groups_page
    // Set while the tab bar is put back on the shown page, which asks nothing.
    property bool _restoringBar: false

    readonly property var _window: typeof appWindow !== "undefined" && appWindow ? appWindow : null
    readonly property var _shownPage: page_stack.currentIndex === 1 ? groups_page : layouts_page

    function resolveUnsavedChangesAndThen(then_cb) { _shownPage.resolveUnsavedChangesAndThen(then_cb) }
    function showPage(index) {
        page_stack.currentIndex = index
        _shownPage.forceActiveFocus()
    }
    // A question dropped with Escape leaves the page shown; the bar follows it again.
    function restoreBar() {
        if (tab_bar.currentIndex === page_stack.currentIndex)
            return
        _restoringBar = true
        tab_bar.currentIndex = page_stack.currentIndex
        _restoringBar = false
    }

    // Only a change after the tab was made applies the setting.
    property bool _made: false
    Component.onCompleted: _made = true
    onIsCurrentChanged: {
        if (!_made)
            return
        if (!isCurrent) {
            forcedOperatorFullscreen = false
            return
        }
        if (!(_window && _window.generalSettings && _window.generalSettings.operatorForcedFullScreenMode === true))
            return
        forcedOperatorFullscreen = true
        tab_bar.currentIndex = 0
        _window.visibility = Window.FullScreen
    }
    Connections {
        target: tabArea._window
        ignoreUnknownSignals: true
        function onVisibilityChanged() {
            if (tabArea.isCurrent)
                tabArea.forcedOperatorFullscreen = tabArea._window.visibility === Window.FullScreen
        }
    }
    Connections {
        target: layouts_page.buttonsArea.unsavedDialog
        function onClosed() { Qt.callLater(tabArea.restoreBar) } // qmllint disable type
    }
    Connections {
        target: groups_page.unsavedDialog
        function onClosed() { Qt.callLater(tabArea.restoreBar) } // qmllint disable type
    }

    Rectangle {
        anchors.fill: parent
        color: Style.palette.window
    }
    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 6

        HighlightedTabBar {
            id: tab_bar
            objectName: "operatorTabBar"
            Layout.fillWidth: true
            Layout.bottomMargin: -column.spacing
            z: 1
            visible: !tabArea.forcedOperatorFullscreen
            highlighted: tabArea.activeFocus
            HighlightedTabButton {
                objectName: "layoutsTabButton"
                text: qsTr("Layouts")
                width: implicitWidth
            }
            HighlightedTabButton {
                objectName: "groupsTabButton"
                text: qsTr("Groups")
                width: implicitWidth
            }
            onCurrentIndexChanged: {
                if (tabArea._restoringBar)
                    return
                const chosen = currentIndex
                tabArea.resolveUnsavedChangesAndThen(() => tabArea.showPage(chosen))
            }
        }
        HighlightedFrame {
            objectName: "operatorFrame"
            Layout.fillWidth: true
            Layout.fillHeight: true
            highlighted: tabArea.activeFocus
            padding: 1
            StackLayout {
                id: page_stack
                objectName: "operatorPageStack"
                anchors.fill: parent
                // Starts on the bar's page; later only the page change moves it.
                Component.onCompleted: currentIndex = tab_bar.currentIndex
                MatrixLayoutsTabArea {
                    id: layouts_page
                    focus: true
                    isCurrent: tabArea.isCurrent && page_stack.currentIndex === 0
                    onlyOperatorMode: tabArea.onlyOperatorMode
                    forcedOperatorFullscreen: tabArea.forcedOperatorFullscreen
                }
                MatrixGroupsTabArea {
                    id: groups_page
                }
            }
        }
    }
}
