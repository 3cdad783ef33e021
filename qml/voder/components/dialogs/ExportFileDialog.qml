import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.folderlistmodel
import Qt.labs.platform as Platform
import voder.gui

// The save dialog of the exports, the same on every platform. A typed absolute path is used as
// it is and a bare name goes into the shown folder; every opening starts with an empty name, so
// an earlier export leaves nothing behind but the folder it went to. Save is enabled as soon as
// the typed name makes a file.
IconlessDialog {
    id: dialog
    property url currentFolder
    // The file chosen, set just before `accepted`.
    property url selectedFile
    property string defaultSuffix: ""
    property var nameFilters: []
    property string acceptLabel: qsTr("Save")
    property string rejectLabel: qsTr("Cancel")
    readonly property string chosenFile: fileUrlFor(name_field.text, currentFolder, defaultSuffix)
    readonly property alias fileNameField: name_field
    readonly property alias saveButton: save_button
    readonly property alias folderModel: folder_model

    // A local path as a file URL, each part escaped, so "#", "?" and "%" stay in the name.
    function _toUrl(path) { return "file://" + path.split("/").map(encodeURIComponent).join("/") }
    function _localPath(url) {
        const text = String(url)
        return text.startsWith("file://") ? decodeURIComponent(text.substring(7)) : text
    }
    // "" while the text names no file: empty, a folder ("dir/"), "." or "..".
    function fileUrlFor(text, folder, suffix) {
        let path = String(text).trim()
        if (path.startsWith("file://"))
            path = _localPath(path)
        const base = path.substring(path.lastIndexOf("/") + 1)
        if (base === "" || base === "." || base === "..")
            return ""
        if (!path.startsWith("/")) {
            const inside = _localPath(folder).replace(/\/+$/, "")
            path = inside + "/" + path
        }
        if (suffix !== "" && !base.toLowerCase().endsWith("." + suffix.toLowerCase()))
            path += "." + suffix
        return _toUrl(path)
    }
    function save() {
        const file = chosenFile
        if (file === "")
            return
        selectedFile = file
        const path = _localPath(file)
        currentFolder = _toUrl(path.substring(0, path.lastIndexOf("/")) || "/")
        accept()
    }
    // The folder above, "" at the root. Worked out here: the folder model's own parent does not
    // follow a folder given before the dialog is first shown, which left "Up" disabled.
    function parentOf(folder) {
        const path = _localPath(folder).replace(/\/+$/, "")
        const cut = path.lastIndexOf("/")
        return cut < 0 ? "" : _toUrl(path.substring(0, cut) || "/")
    }
    function openFolder(folder) {
        currentFolder = folder
        name_field.forceActiveFocus()
    }

    implicitWidth: 640
    implicitHeight: 440
    onAboutToShow: {
        name_field.text = ""
        selectedFile = ""
    }
    onOpened: name_field.forceActiveFocus()
    Component.onCompleted: {
        if (String(currentFolder) !== "")
            return
        const documents = Platform.StandardPaths.standardLocations(Platform.StandardPaths.DocumentsLocation)
        if (documents.length > 0)
            currentFolder = documents[0]
    }

    footer: DialogButtonBox {
        palette: dialog.palette
        alignment: Qt.AlignRight
        TolButton {
            id: save_button
            objectName: "exportSaveButton"
            text: dialog.acceptLabel
            enabled: dialog.chosenFile !== ""
            onClicked: dialog.save()
        }
        TolButton {
            objectName: "exportCancelButton"
            text: dialog.rejectLabel
            onClicked: dialog.reject()
        }
    }

    FolderListModel {
        id: folder_model
        folder: dialog.currentFolder
        nameFilters: Array.from(dialog.nameFilters || []).map(filter => {
            const found = /\(([^)]*)\)/.exec(String(filter))
            return found ? found[1] : String(filter)
        }).join(" ").split(" ").filter(part => part !== "")
        showDirsFirst: true
        showDotAndDotDot: false
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            TolButton {
                objectName: "exportFolderUp"
                text: qsTr("Up")
                palette: dialog.palette
                enabled: dialog.parentOf(dialog.currentFolder) !== ""
                onClicked: dialog.openFolder(dialog.parentOf(dialog.currentFolder))
            }
            Label {
                objectName: "exportFolderPath"
                Layout.fillWidth: true
                text: dialog._localPath(dialog.currentFolder)
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                color: Style.palette.windowText
            }
        }
        Frame {
            Layout.fillWidth: true
            Layout.fillHeight: true
            padding: 1
            ListView {
                id: files_view
                objectName: "exportFiles"
                anchors.fill: parent
                clip: true
                model: folder_model
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                delegate: ItemDelegate {
                    required property string fileName
                    required property url fileUrl
                    required property bool fileIsDir
                    width: ListView.view.width
                    text: fileIsDir ? fileName + "/" : fileName
                    palette: dialog.palette
                    onClicked: {
                        if (fileIsDir)
                            dialog.openFolder(fileUrl)
                        else
                            name_field.text = fileName
                    }
                    onDoubleClicked: {
                        if (!fileIsDir)
                            dialog.save()
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Label {
                text: qsTr("File name")
                color: Style.palette.windowText
            }
            TolTextField {
                id: name_field
                objectName: "exportFileName"
                Layout.fillWidth: true
                selectByMouse: true
                Keys.onReturnPressed: dialog.save()
                Keys.onEnterPressed: dialog.save()
                Keys.onEscapePressed: dialog.reject()
            }
        }
    }
}
