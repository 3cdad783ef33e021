import QtQuick
import QtQuick.Layouts
import voder.gui

// The audio processing tab: one page for now, the removal of an extraneous signal (the server's
// interchannel echo canceller list).
FocusScope {
    id: tabArea
    objectName: "audioProcessingTabArea"
    property alias tabBar: tab_bar
    property alias stack: page_stack
    property alias echoCancellerPage: echo_canceller_page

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
            objectName: "audioProcessingTabBar"
            Layout.fillWidth: true
            Layout.bottomMargin: -column.spacing
            z: 1
            highlighted: tabArea.activeFocus
            HighlightedTabButton {
                objectName: "echoCancellerTabButton"
                text: qsTr("Removal of extraneous signal")
                width: implicitWidth
            }
            onCurrentIndexChanged: {
                page_stack.currentIndex = currentIndex
                const page = page_stack.children[currentIndex]
                if (page)
                    page.forceActiveFocus()
            }
        }
        HighlightedFrame {
            objectName: "audioProcessingFrame"
            Layout.fillWidth: true
            Layout.fillHeight: true
            highlighted: tabArea.activeFocus
            StackLayout {
                id: page_stack
                anchors.fill: parent
                currentIndex: 0
                InterchannelEchoCancellerTabArea {
                    id: echo_canceller_page
                    focus: true
                }
            }
        }
    }
}
