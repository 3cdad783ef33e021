import QtQuick
import QtTest
import Qt.labs.folderlistmodel
import voder.gui as Common
import "../../fakes"

// The exports' save dialog: what a typed name or path becomes, Save as soon as a file is named,
// and nothing of one export carried into the next.
TestCase {
    id: testCase
    name: "ExportFileDialog"
    width: 1280
    height: 720
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }
    // The program's window carries the application's palette, which the theme switch changes.
    Binding {
        target: testCase.Window.window
        property: "palette"
        value: Common.Style.palette
    }
    Rectangle {
        anchors.fill: parent
        color: Common.Style.palette.window
    }
    Component { id: csvComponent; Common.CsvFileDialog { currentFolder: "file:///data/exports" } }
    SignalSpy { id: acceptedSpy; signalName: "accepted" }

    function test_typedTextBecomesAFile_data() {
        return [
            { tag: "bare name into the folder", text: "report", file: "file:///data/exports/report.csv" },
            { tag: "suffix kept", text: "report.CSV", file: "file:///data/exports/report.CSV" },
            { tag: "full path as it is", text: "/srv/out/report", file: "file:///srv/out/report.csv" },
            { tag: "file URL as it is", text: "file:///srv/out/a.csv", file: "file:///srv/out/a.csv" },
            { tag: "relative folder", text: "sub/report", file: "file:///data/exports/sub/report.csv" },
            { tag: "spaces trimmed", text: "  report  ", file: "file:///data/exports/report.csv" },
            { tag: "hash and percent escaped", text: "a#1%.csv", file: "file:///data/exports/a%231%25.csv" },
            { tag: "empty", text: "", file: "" },
            { tag: "blank", text: "   ", file: "" },
            { tag: "a folder", text: "/srv/out/", file: "" },
            { tag: "dot dot", text: "sub/..", file: "" },
        ]
    }
    function test_typedTextBecomesAFile(data) {
        const dialog = createTemporaryObject(csvComponent, testCase)
        compare(dialog.fileUrlFor(data.text, dialog.currentFolder, dialog.defaultSuffix), data.file)
    }

    function test_upGoesToTheFolderAbove_data() {
        return [
            { tag: "a folder", folder: "file:///data/exports", up: "file:///data" },
            { tag: "trailing slash", folder: "file:///data/exports/", up: "file:///data" },
            { tag: "below the root", folder: "file:///data", up: "file:///" },
            { tag: "the root", folder: "file:///", up: "" },
            { tag: "escaped name", folder: "file:///data/a%231/b", up: "file:///data/a%231" }
        ]
    }
    function test_upGoesToTheFolderAbove(data) {
        const dialog = createTemporaryObject(csvComponent, testCase, { currentFolder: data.folder })
        compare(dialog.parentOf(dialog.currentFolder), data.up)
        dialog.open()
        tryVerify(() => dialog.opened)
        const up = findChild(dialog.contentItem, "exportFolderUp")
        compare(up.enabled, data.up !== "")
        if (data.up === "")
            return
        mouseClick(up)
        compare(String(dialog.currentFolder), data.up)
    }

    function test_saveFollowsTypingAndNothingIsKeptBetweenExports() {
        const dialog = createTemporaryObject(csvComponent, testCase)
        acceptedSpy.target = dialog
        dialog.open()
        tryVerify(() => dialog.opened)
        verify(!dialog.saveButton.enabled)
        tryVerify(() => dialog.fileNameField.activeFocus)
        keyClick(Qt.Key_A)
        // No Return needed: the name alone enables Save.
        verify(dialog.saveButton.enabled)
        dialog.fileNameField.text = "/srv/out/first"
        mouseClick(dialog.saveButton)
        compare(acceptedSpy.count, 1)
        compare(String(dialog.selectedFile), "file:///srv/out/first.csv")
        compare(String(dialog.currentFolder), "file:///srv/out")
        tryVerify(() => !dialog.visible)

        dialog.open()
        tryVerify(() => dialog.opened)
        compare(dialog.fileNameField.text, "")
        compare(String(dialog.selectedFile), "")
        verify(!dialog.saveButton.enabled)
        tryVerify(() => dialog.fileNameField.activeFocus)
        keyClick(Qt.Key_B)
        keyClick(Qt.Key_Return)
        compare(acceptedSpy.count, 2)
        compare(String(dialog.selectedFile), "file:///srv/out/b.csv")
    }

    // Over a folder of earlier exports (export_folder beside this file): its sub-folder and its
    // CSV files, the other file left out, a name typed.
    function test_screenshots() {
        const dialog = createTemporaryObject(csvComponent, testCase,
                                             { filtered: true, currentFolder: Qt.resolvedUrl("export_folder") })
        dialog.open()
        tryVerify(() => dialog.opened)
        tryCompare(dialog.folderModel, "status", FolderListModel.Ready)
        tryCompare(dialog.folderModel, "count", 3)
        compare(dialog.folderModel.get(0, "fileName"), "archive")
        dialog.fileNameField.text = "displayed-devices-2026-12-28"
        verify(dialog.saveButton.enabled)
        waitForRendering(dialog.contentItem)
        compare(_screenshots.take(testCase.Window.window, "export-dialog"), "")
        dialog.reject()
    }
}
