#!/usr/bin/env python3
"""Refuses coroutine lambdas with captures that are called where they are written.

    auto task = [&]() -> QCoro::Task<> { co_await ...; }();

The lambda object is a temporary that dies at the end of the statement, while its
coroutine, still suspended, goes on reading the captures through it. Name the lambda
first and keep it while the task runs, or pass what it needs as parameters (a
coroutine's parameters are copied into its frame).

Usage: check_coroutine_lambdas.py [directory...]  (default: src tests tools)
"""
import os
import re
import sys

LAMBDA = re.compile(r"\[([^\[\]]*)\]\s*(\([^()]*\))?\s*(mutable\s*)?->\s*(QCoro::)?Task<[^{;]*?>\s*\{")


def findings(path, text):
    for match in LAMBDA.finditer(text):
        if not match.group(1).strip():
            continue  # nothing captured: nothing to outlive
        depth, i = 1, match.end()
        while i < len(text) and depth:
            depth += {"{": 1, "}": -1}.get(text[i], 0)
            i += 1
        while i < len(text) and text[i].isspace():
            i += 1
        if i < len(text) and text[i] == "(":
            yield text.count("\n", 0, match.start()) + 1


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    directories = argv[1:] or [os.path.join(root, name) for name in ("src", "tests", "tools")]
    bad = 0
    for directory in directories:
        for folder, _, files in os.walk(directory):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="replace") as source:
                    text = source.read()
                for line in findings(path, text):
                    print(f"{os.path.relpath(path, root)}:{line}: a capturing coroutine lambda is called "
                          "where it is written; name it first or pass values as parameters")
                    bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
