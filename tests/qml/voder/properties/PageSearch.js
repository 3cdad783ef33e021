.pragma library

// Items of a page found by what they show, the way a user finds them: labels by their text,
// editors by their objectName, searching the visual tree below `root`.
function all(root, match) {
    const found = []
    const walk = item => {
        if (!item)
            return
        if (match(item))
            found.push(item)
        const children = item.children || []
        for (let i = 0; i < children.length; ++i)
            walk(children[i])
    }
    walk(root)
    return found
}

function byName(root, name) {
    const found = all(root, item => item.objectName === name)
    return found.length > 0 ? found[0] : null
}

function labelByText(root, text) {
    const found = all(root, item => item.text === text && item.checkable === undefined && item.font !== undefined
                                    && typeof item.selectAll !== "function")
    return found.length > 0 ? found[0] : null
}

// Shown means the item and every ancestor up to the page are visible.
function shown(item) {
    return !!item && item.visible === true && item.opacity > 0
}
