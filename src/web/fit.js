// The largest font size at which the grid fits its room, searched from the
// size it has. Each try scales the size by the room left over (or missing),
// and stays between the largest size seen to fit and the smallest seen not
// to: a cell's width and height round to whole pixels apart, so scaling alone
// can swing for ever between a size that fits and the next that does not.
// showAt(size) shows the grid at that size and gives its [width, height];
// the size the search ends at is the one left shown, and is returned. Below
// `smallest` it does not go, fitting or not; nothing is changed while the grid
// or its room has no size yet.
export function fitFontSize(size, [roomWidth, roomHeight], showAt, smallest = 6) {
  let fitting = 0;
  let overflowing = Infinity;
  for (let tries = 0; tries < 12; ++tries) {
    const [width, height] = showAt(size);
    if (width === 0 || height === 0 || roomWidth === 0 || roomHeight === 0) {
      return size;
    }
    const scale = Math.min(roomWidth / width, roomHeight / height);
    if (scale >= 1) {
      fitting = Math.max(fitting, size);
    } else {
      overflowing = Math.min(overflowing, size);
    }
    const next = Math.max(smallest, fitting, Math.min(Math.floor(size * scale), overflowing - 1));
    if (next === size) {
      return size;
    }
    size = next;
  }
  const last = fitting > 0 ? fitting : size;
  showAt(last);
  return last;
}
