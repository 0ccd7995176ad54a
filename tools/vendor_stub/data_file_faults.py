"""Changed copies of the vendor's data files, as a package route serves them on demand.

Each takes the file's bytes (profile format: "[section]" lines, then "key=value"
lines) and returns the changed bytes, or None when the file lacks what is to be
changed (the route then answers as usual).
"""
import re


def _text(body):
    """The file as text, and whether it began with a UTF-8 mark."""
    mark = body.startswith(b"\xef\xbb\xbf")
    data = body[3:] if mark else body
    try:
        return data.decode("utf-8"), mark
    except UnicodeDecodeError:
        return data.decode("cp1252"), mark


def _encoded(text, mark):
    return (b"\xef\xbb\xbf" if mark else b"") + text.encode("utf-8")


def _sections(text):
    """The file in parts, each starting at a "[" line (the first may hold what comes before any)."""
    return re.split(r"(?m)^(?=\[)", text)


def _title(part):
    heading = re.match(r"\[([^\]\r\n]*)\]", part)
    return heading.group(1).strip() if heading else None


def without_language(body, name):
    """language.dat with language `name` left out: its numbered entry and its texts gone,
    the later entries numbered on and the Count one less, so the file is whole and well-formed."""
    text, mark = _text(body)
    kept, count, found = [], 0, False
    for part in _sections(text):
        title = _title(part)
        if title is not None and title.isdigit():
            cover = re.search(r"(?mi)^Cover=(.*?)\r?$", part)
            if cover and cover.group(1).strip().lower() == name.lower():
                found = True
                continue
            count += 1
            part = "[%d]" % count + part[part.index("]") + 1:]
        elif title is not None and title.lower() == name.lower():
            continue
        kept.append(part)
    if not found:
        return None
    return _encoded(re.sub(r"(?mi)^(Count=)\d+", lambda m: m.group(1) + str(count), "".join(kept), count=1), mark)


def with_template_value(body, argument):
    """Templates.dat with one value of one template changed: `argument` is "KEY=VALUE NAME"
    (the value without blanks, then the template's name), as the vendor corrects a measure."""
    setting, _, name = argument.partition(" ")
    key, _, value = setting.partition("=")
    text, mark = _text(body)
    parts = _sections(text)
    for index, part in enumerate(parts):
        if re.search(r"(?m)^Template_Name=" + re.escape(name) + r"\r?$", part):
            changed, n = re.subn(r"(?mi)^" + re.escape(key) + r"=[^\r\n]*", lambda _: key + "=" + value, part, count=1)
            if not n:
                return None
            parts[index] = changed
            return _encoded("".join(parts), mark)
    return None


def as_utf16(body):
    """The same file as UTF-16 little-endian with its mark: every line then ends in 0D 00 0A 00."""
    text, _ = _text(body)
    return b"\xff\xfe" + text.encode("utf-16-le")
