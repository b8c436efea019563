#!/usr/bin/env python3
"""Puts one program's page together as one file: the template with its
style, the cores (module embedded), the programs' settings and the script
written into it, so that the page opens from disk with nothing fetched.

Usage: assemble.py PROGRAM CORES_JS OUTPUT_HTML
"""
import pathlib
import sys

LARGEST_PAGE = 2 * 1024 * 1024


def inline_script(text):
    # A script's text ends at the first "</script"; none may occur inside it.
    return text.replace('</script', '<\\/script')


def main():
    program, cores_js, output = sys.argv[1:4]
    here = pathlib.Path(__file__).resolve().parent
    read = lambda name: (here / name).read_text(encoding='utf-8')
    parts = {
        '@STYLE@': read('page.css'),
        '@CORES@': inline_script(pathlib.Path(cores_js).read_text(encoding='utf-8')),
        '@PROGRAMS@': inline_script(read('programs.js')),
        '@SPECTRUM@': inline_script(read('peak_response.js')),
        '@SCRIPT@': inline_script(read('page.js')),
    }
    page = read('page.html')
    titles = {'duosway': '２質点系振動解析プログラム(加速度法)', 'monosway': '１質点系振動解析(線形加速度法)'}
    if program not in titles:
        sys.exit(f'unknown program: {program}')
    # Single replacements, the settings and script last: their texts are never searched again.
    page = page.replace('@TITLE@', titles[program]).replace('@PROGRAM@', program)
    for marker, text in parts.items():
        before, found, after = page.partition(marker)
        if not found:
            sys.exit(f'the template lacks {marker}')
        page = before + text + after
    data = page.encode('utf-8')
    if len(data) > LARGEST_PAGE:
        sys.exit(f'{output}: {len(data)} bytes, more than {LARGEST_PAGE}')
    pathlib.Path(output).write_bytes(data)


if __name__ == '__main__':
    main()
