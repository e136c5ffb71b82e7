// Anchor of the test suites' precompiled header target.
