import QtQuick

// The sorted connection profiles: title ("serverTitle") and id per row, looked up by id as the console's model does
// (the login form and the settings tab's profiles page).
ListModel {
    ListElement { serverTitle: "Main pair"; profileId: "p1" }
    ListElement { serverTitle: "Spare pair"; profileId: "p2" }
    function rowOf(id) {
        for (let row = 0; row < count; ++row)
            if (get(row).profileId === id)
                return row
        return -1
    }
    function idAt(row) { return row >= 0 && row < count ? get(row).profileId : "" }
    // As the settings tab's profiles page asks.
    function findRowById(id) { return rowOf(id) }
    function rowCount() { return count }
}
