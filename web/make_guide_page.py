#!/usr/bin/env python3
"""make_guide_page.py GUIDE.md OUT.html: the English guide as a page of the site, beside the
program's pages (its pictures are copied to guide/ next to it by web/CMakeLists.txt).

Takes the Markdown the guide is written in: headings, paragraphs, tables, pictures, indented
code, numbered and bulleted lists, `code`, **bold** and links; HTML comments are left out.
Everything else is text, escaped."""
import html
import re
import sys


def inline(text):
    parts = re.split(r'(`[^`]*`)', text)
    out = []
    for part in parts:
        if part.startswith('`') and part.endswith('`') and len(part) >= 2:
            out.append('<code>' + html.escape(part[1:-1]) + '</code>')
            continue
        part = html.escape(part, quote=False)
        part = re.sub(r'\*\*(.+?)\*\*', r'<strong>\1</strong>', part)

        def link(m):
            label, target = m.group(1), m.group(2)
            # A link to another file of the source tree has no page here: its text stays. A
            # page of the site beside the guide (explorer.html) is linked.
            if re.match(r'^(https?:|#|[\w-]+\.html$)', target):
                return '<a href="%s">%s</a>' % (html.escape(target), label)
            return label
        part = re.sub(r'\[([^\]]+)\]\(([^)\s]+)\)', link, part)
        out.append(part)
    return ''.join(out)


def table(rows):
    cells = [[c.strip() for c in r.strip().strip('|').split('|')] for r in rows]
    head, body = cells[0], [r for r in cells[2:]]
    out = ['<table>', '<thead><tr>' + ''.join('<th>%s</th>' % inline(c) for c in head) + '</tr></thead>', '<tbody>']
    for r in body:
        out.append('<tr>' + ''.join('<td>%s</td>' % inline(c) for c in r) + '</tr>')
    out += ['</tbody>', '</table>']
    return '\n'.join(out)


def convert(markdown):
    text = re.sub(r'<!--.*?-->', '', markdown, flags=re.S)
    lines = text.split('\n')
    out, i, title = [], 0, 'Guide'
    while i < len(lines):
        line = lines[i]
        if not line.strip():
            i += 1
            continue
        heading = re.match(r'^(#{1,6})\s+(.*)$', line)
        if heading:
            level = len(heading.group(1))
            if level == 1:
                title = heading.group(2)
            out.append('<h%d>%s</h%d>' % (level, inline(heading.group(2)), level))
            i += 1
            continue
        picture = re.match(r'^!\[([^\]]*)\]\(([^)\s]+)\)\s*$', line)
        if picture:
            out.append('<p><img src="%s" alt="%s" width="640" height="400"></p>'
                       % (html.escape(picture.group(2)), html.escape(picture.group(1))))
            i += 1
            continue
        if line.startswith('|'):
            rows = []
            while i < len(lines) and lines[i].startswith('|'):
                rows.append(lines[i])
                i += 1
            out.append(table(rows))
            continue
        if line.startswith('    '):
            code = []
            while i < len(lines) and (lines[i].startswith('    ') or not lines[i].strip()):
                code.append(lines[i][4:])
                i += 1
            out.append('<pre>' + html.escape('\n'.join(code).rstrip('\n')) + '</pre>')
            continue
        item = re.match(r'^(\d+\.|[-*])\s+', line)
        if item:
            tag = 'ol' if item.group(1)[0].isdigit() else 'ul'
            items = []
            while i < len(lines) and lines[i].strip():
                if re.match(r'^(\d+\.|[-*])\s+', lines[i]):
                    items.append(re.sub(r'^(\d+\.|[-*])\s+', '', lines[i]))
                else:
                    items[-1] += ' ' + lines[i].strip()
                i += 1
            out.append('<%s>%s</%s>' % (tag, ''.join('<li>%s</li>' % inline(t) for t in items), tag))
            continue
        paragraph = []
        while i < len(lines) and lines[i].strip() and not re.match(r'^(#|\||!\[|    )', lines[i]):
            paragraph.append(lines[i].strip())
            i += 1
        out.append('<p>%s</p>' % inline(' '.join(paragraph)))
    return title, '\n'.join(out)


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: make_guide_page.py GUIDE.md OUT.html')
    with open(sys.argv[1], encoding='utf-8') as f:
        title, body = convert(f.read())
    page = '''<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>%s</title>
<link rel="stylesheet" href="mtfsimul_page.css">
<link rel="icon" href="data:,">
</head>
<body class="guide">
<main class="guide">
<p><a href="index.html">MTFSIMUL</a> · <a href="optiwav.html">OPTIWAV</a></p>
%s
</main>
</body>
</html>
''' % (html.escape(title), body)
    with open(sys.argv[2], 'w', encoding='utf-8') as f:
        f.write(page)


main()
