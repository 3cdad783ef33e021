import QtQuick
import voder.gui // qmllint disable unused-imports
import "../../fakes"

// The main window as the settings pages see it: the "General_settings" flags they read, the
// password policy's display flags, the window titles and the column that is never hidden.
FakeAppWindow {
    property string title: defaultTitle
    property string connTitle: "9.9.9 Main pair"
    readonly property string defaultTitle: "Console Administrator"
    property bool passwordPolicyHideLiterals: false
    property bool passwordPolicyShowLastLiteral: false
    property int passwordMaskDelay: 250
    readonly property var nonDisabledColumns: [Enums.Role.TreeTitleOrId]
    generalSettings: QtObject {
        property bool autoApplyChanges: false
        property bool lazyLoadTabs: false
        property bool showAudioIndicatorTickmarks: false
        property bool showSettingsServersTab: true
        property bool showSettingsUsersTab: true
        property bool showSettingsServerConfigTab: true
        property bool showSettingsMailServersTab: true
        property bool showSettingsCustomAttributesTab: true
    }
}
