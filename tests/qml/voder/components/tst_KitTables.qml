import QtQuick
import QtTest

// The tables' page, shot by `make screenshots` as kit-tables-light.png and kit-tables-dark.png;
// in a plain run the shots are only drawn.
TestCase {
    id: testCase
    name: "KitTables"
    width: 1600
    height: 900
    visible: true
    when: windowShown

    Component { id: galleryComponent; KitTablesGallery {} }

    function rtp(info, client, server) {
        return { type: 0, deviceHasRtpStreamInfo: info, deviceClientRtpStreamState: client, deviceServerRtpStreamState: server }
    }

    function test_screenshots() {
        _context.set("_icom_data_manager", { getObject: () => null })
        const gallery = createTemporaryObject(galleryComponent, testCase)
        verify(gallery)
        _table_proxy.columnsFilter = []
        _table_proxy.columnsOrder = [277, 290, 300, 301]
        _table_proxy.setSortParams(277, Qt.AscendingOrder)
        _table_source.reset([
            { handle: 1, "277": "Studio A desk (KP412)", "290": "Key panel", "300": { workError: true, pflType: 1, controlled: true },
              "301": { rtp: rtp(0, 1, 1), vu: 5 } },
            { handle: 2, "277": "Beltpack 7", "290": "DECT abonent", "300": { specificIcon: 1, useHeadset: true },
              "301": { rtp: rtp(2, 0, 2), vu: 2 } },
            { handle: 3, "277": "Commentary booth", "290": "Key panel", "300": { testMode: 3, remoteControlled: true, volumeOffState: 3 },
              "301": { rtp: rtp(0, 2, -1), vu: 19 } },
            { handle: 4, "277": "Gateway SIP", "290": "SIP proxy", "300": { specificIcon: 7, inAutomation: true },
              "301": { rtp: rtp(1, 1, 0), vu: 12 } },
            { handle: 5, "277": "Master control", "290": "Key panel", "300": { pflType: 7, testMode: 4 },
              "301": { rtp: rtp(0, 1, 5), vu: 6 } },
            { handle: 6, "277": "Outside broadcast trunk", "290": "Trunk", "300": { testMode: 6, pflType: 2, volumeOffState: 1 },
              "301": { rtp: rtp(3, 0, 0), vu: 27 } },
            { handle: 7, "277": "Stage manager", "290": "Key panel", "300": { specificIcon: 5, volumeOffState: 2 },
              "301": { rtp: rtp(0, 1, 1), vu: 24 } }
        ])
        const table = gallery.table
        tryVerify(() => table.tableView.itemAtCell(Qt.point(3, 6)) !== null)
        // Stage manager: its idle (blue) input icon on the selection's blue.
        table.tableView.clearSelectionAndSetCurrentSelectedRow(5)
        gallery.chooser.open()
        tryVerify(() => gallery.chooser.opened)
        const search = gallery.searchMenu
        search.open()
        tryVerify(() => search.opened)
        search.filterField.text = "i"
        search.deviceList.currentIndex = 1
        tryVerify(() => search.subMenu.opened)
        waitForRendering(gallery)
        compare(_screenshots.take(testCase.Window.window, "kit-tables"), "")
    }
}
