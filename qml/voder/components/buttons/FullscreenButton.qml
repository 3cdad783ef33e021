import QtQuick
import voder.gui

// Switches the main window between full screen and windowed; icon and tool tip follow.
IconButton {
    readonly property bool _fullScreen: typeof appWindow !== "undefined" && !!appWindow
                                        && appWindow.visibility === Window.FullScreen
    icon.source: _fullScreen ? Icons.fullscreenExitIcon : Icons.fullscreenIcon
    icon.width: 24
    icon.height: 24
    toolTipText: _fullScreen ? qsTr("Fullscreen exit") : qsTr("Fullscreen")
    onClicked: {
        if (typeof appWindow !== "undefined" && appWindow)
            appWindow.visibility = _fullScreen ? Window.Windowed : Window.FullScreen
    }
}
