import QtQuick
import QtQuick.Layouts
import voder.gui

// The accounts on the left and the open sessions on the right. The page itself reports no
// unsaved edits, so leaving it never asks; the user form keeps its edits while the page lives.
ScrollFlickableHorizontal {
    id: administrationArea
    objectName: "administrationArea"
    required property bool isCurrent
    readonly property alias usersArea: users_area
    readonly property alias sessionsArea: sessions_area

    RowLayout {
        spacing: Style.settingsLeftMargin / 2
        Item { implicitWidth: Style.settingsLeftMargin / 2 }
        ScrollFlickable {
            Layout.preferredWidth: 720  // the users table's default column widths and the scroll bar
            Layout.fillHeight: true
            Layout.topMargin: 6
            UsersArea { id: users_area }
        }
        ScrollFlickable {
            Layout.preferredWidth: 600
            Layout.fillHeight: true
            Layout.topMargin: 6
            SessionManagementArea {
                id: sessions_area
                isCurrent: administrationArea.isCurrent
            }
        }
    }
}
