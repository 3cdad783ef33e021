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
            Layout.preferredWidth: 600
            Layout.fillHeight: true
            UsersArea { id: users_area }
        }
        ScrollFlickable {
            Layout.preferredWidth: 600
            Layout.fillHeight: true
            SessionManagementArea {
                id: sessions_area
                isCurrent: administrationArea.isCurrent
            }
        }
    }
}
